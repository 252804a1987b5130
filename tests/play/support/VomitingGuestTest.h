#pragma once

#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/messes/ActorStartVomitState.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {

/// A punk in the hall who stands half a second and then throws up, over and over; the player waits where it is put.
class VomitingGuestTest : public PlayTest {
protected:
    explicit VomitingGuestTest(Vec3 playerAt) {
        player.PlaceAt(playerAt);
        player.Wait(0.6f);
        Spawn(
            R"({"name": "Points", "components": {"ActorWorldPoints": {}, "ActorWorldPointsInstaller": {"worldPoints": "."}}})");
        guest = Spawn(R"({"prefab": "prefabs/actors/guests#punk", "position": [3, 0, -1.5],
            "components": {"ActorKorral": {"activityStates": ["IdleStanding", "StartVomit"]}},
            "children": {"Activities": {"children": {
                "Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [0.5, 0.5]}}},
                "Vomit": {"prefab": "prefabs/guests/messes#vomit"}}}}})")
                    .GetComponent<Actor>();
        vomit = guest->Owner().Find("Activities/Vomit")->GetComponent<ActorStartVomitState>();
    }

    bool Vomits() const { return guest->GetModule<StateMachineModule>()->IsState(ActorStates::StartVomit); }

    Ref<Actor> guest;
    Ref<ActorStartVomitState> vomit;
};

}  // namespace fernwick::test
