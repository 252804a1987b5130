#pragma once

#include "engine/scene/Scenes.h"
#include "game/actors/framework/Actor.h"
#include "game/player/pause/GamePauseService.h"
#include "support/EngineTest.h"

namespace fernwick {

/// An empty scene with the club's update dispatcher and pause, in which to put actors together.
class ActorsTest : public test::EngineTest {
protected:
    ActorsTest() {
        Scenes::Services().BindNew<GamePauseService>();
        Spawn(R"({"components": {"PersistentUpdateService": {},
                                 "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."}}})");
    }

    /// A root with its own container and these components, among which an `Actor`.
    static Actor& NewActor(std::string_view rootComponents, std::string_view children = "{}") {
        SceneObject& root = Spawn(fmt::format(R"({{"components": {{"ObjectContext": {{}}, {}}}, "children": {}}})",
                                              rootComponents, children));
        return *root.GetComponent<Actor>();
    }
};

}  // namespace fernwick
