#pragma once

#include "game/actors/framework/GuestTest.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

/// A floor of 20 by 12 m to walk on, the world points given, the conversations, and guests of the club with the
/// activities given.
class GuestsTest : public GuestTest {
protected:
    /// `points` are the settings of the world points, which sit at the origin; their children are `children`.
    /// `pickupPooling` are the settings of the pickup pool.
    explicit GuestsTest(std::string_view points = "{}", std::string_view children = "{}",
                        std::string_view pickupPooling = "{}")
        : GuestTest(pickupPooling) {
        Spawn(R"({"components": {"NavigationSurface": {}, "PathfindingCalculatorService": {}}, "children": {
            "Floor": {"position": [0, -0.1, 0], "components": {"BoxCollider": {"size": [20, 0.2, 12]}}}}})");
        worldPoints = Spawn(fmt::format(R"({{"name": "Points", "components": {{
            "ActorWorldPoints": {}, "ActorWorldPointsInstaller": {{"worldPoints": "."}},
            "ActorConversationLogic": {{}}, "ActorConversationLogicInstaller": {{"conversationLogic": "."}}}},
            "children": {}}})",
                                        points, children))
                          .GetComponent<ActorWorldPoints>();
        RunFrames();
    }

    /// A punk at `position` with the guest's settings in `korral` and its activities' states in `states`.
    Actor& NewClubber(Vec3 position, std::string_view korral, std::string_view states, float yaw = 0) {
        Actor& actor = NewGuestOf("punk", fmt::format(R"("position": [{}, {}, {}], "rotation": [0, {}, 0],
            "components": {{"ActorKorral": {}}}, "children": {{"Activities": {{"children": {}}}}})",
                                                      position.x, position.y, position.z, yaw, korral, states));
        RunFrames();
        return actor;
    }

    static StateMachineModule& Machine(Actor& actor) { return *actor.GetModule<StateMachineModule>(); }
    static int StateOf(Actor& actor) { return Machine(actor).CurrentStateID(); }
    static Vec3 BodyOf(Actor& actor) { return actor.MoveableTransform().Position(); }

    Ref<ActorWorldPoints> worldPoints;
};

}  // namespace fernwick
