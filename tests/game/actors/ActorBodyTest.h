#pragma once

#include "game/actors/framework/Actor.h"
#include "support/EngineTest.h"

namespace fernwick {

/// An empty scene with the club's core and spatial services, and a player's camera at the origin facing +Z.
class ActorBodyTest : public test::EngineTest {
protected:
    ActorBodyTest() {
        // The club's records have types from modules that these tests do not link.
        Spawn(R"({"children": {
            "Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
            "Spatial": {"prefab": "scenes/main/spatial"}}})");
        player = &Spawn(R"({"tag": "MainCamera", "layer": "Player", "components": {
            "Camera": {}, "SphereCollider": {"radius": 0.3},
            "DistanceCheckAgent": {"agentType": "Player", "collectAreas": true}}})");
    }

    /// An actor at the origin, with these components on its root and these children.
    static Actor& NewActor(std::string_view rootComponents, std::string_view children = "{}") {
        SceneObject& root = Spawn(fmt::format(R"({{"components": {{"ObjectContext": {{}}, "Actor": {{}}, {}}},
            "children": {}}})",
                                              rootComponents, children));
        return *root.GetComponent<Actor>();
    }

    Ref<SceneObject> player;
};

}  // namespace fernwick
