#pragma once

#include "engine/scene/Scenes.h"
#include "game/spatial/distance/DistanceCheckSystem.h"
#include "support/EngineTest.h"

namespace fernwick {

/// An empty scene with the club's own core and spatial services.
class SpatialTest : public test::EngineTest {
protected:
    SpatialTest() {
        // The club's records have types from modules that these tests do not link.
        Spawn(R"({"children": {
            "Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
            "Spatial": {"prefab": "scenes/main/spatial"}}})");
        checks = Scenes::Services().Resolve<DistanceCheckSystem>();
    }

    static DistanceCheckAgent& NewAgent(std::string_view type, Vec3 position = {}) {
        SceneObject& object = Spawn(fmt::format(
            R"({{"components": {{"DistanceCheckAgent": {{"agentType": "{}", "collectAreas": true}}}}}})", type));
        object.SetPosition(position);
        return *object.GetComponent<DistanceCheckAgent>();
    }
    static DistanceCheckArea& NewArea(std::string_view settings, Vec3 position, Vec3 size) {
        SceneObject& object = Spawn(fmt::format(R"({{"components": {{"DistanceCheckArea": {{{}}}}}}})", settings));
        object.SetPosition(position);
        object.SetLocalScale(size);
        return *object.GetComponent<DistanceCheckArea>();
    }

    Ref<DistanceCheckSystem> checks;
};

}  // namespace fernwick
