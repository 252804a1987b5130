#pragma once

#include "game/actors/framework/Actor.h"
#include "support/EngineTest.h"

namespace fernwick {

/// An empty scene with the club's core and spatial services, and a player's camera at the origin facing +Z.
class ActorBodyTest : public test::EngineTest {
protected:
    /// Pickups need the records of their upkeep.
    explicit ActorBodyTest(bool withPickups = false);

    /// An actor at the origin, with these components on its root and these children.
    static Actor& NewActor(std::string_view rootComponents, std::string_view children = "{}");
    /// A guest of the club, with its body and controller, idle, and more components and children if given. Its
    /// states are "States/Idle", "States/Busy" and the knockout "States/Out".
    static Actor& NewGuest(Vec3 position, std::string_view rootComponents = "", std::string_view children = "");

    Ref<SceneObject> player;
};

}  // namespace fernwick
