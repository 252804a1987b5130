#include "../ActorBodyTest.h"
#include "engine/animation/Animator.h"
#include "game/actors/culling/ImposterModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {
namespace {

/// A guest that rests far away, or out of sight beyond the nearest band, while it idles. The club's bands end 4, 9
/// and 16 m from its sphere of 0.9 m; the camera looks along +Z.
class Imposter : public ActorBodyTest {
protected:
    Imposter() {
        actor = &NewGuest({0, 0, 2}, R"("ImposterModule": {"cullingGroupElement": ".", "culledObjects": ["Extra"],
                "imposterObjects": ["Stand-in"], "originalObjects": ["Body/Hips"], "IKModules": [".:HeadIKModule"]},
            "HeadIKModule": {})",
                          R"({"Extra": {}, "Stand-in": {"active": false}})");
        imposter = actor->GetModule<ImposterModule>();
        animator = actor->Owner().Find("Body")->GetComponent<Animator>();
        RunFrames(2);
    }

    /// Whether it rests once it stands there.
    bool CulledAt(float x, float z) {
        actor->Owner().SetPosition({x, 0, z});
        RunFrames(2);
        EXPECT_EQ(imposter->IsCulled(), !animator->IsEnabled());
        EXPECT_EQ(imposter->IsCulled(), !actor->Owner().Find("Extra")->IsActiveSelf());
        return imposter->IsCulled();
    }

    Actor* actor = nullptr;
    Ref<ImposterModule> imposter;
    Ref<Animator> animator;
};

TEST_F(Imposter, AnIdleGuestRestsWhereItIsFarOrJustOutOfSightAndMovesAgainInViewWithinThreeBands) {
    // Each step starts from the one before: behind the camera, then in view.
    const std::tuple<float, float, bool> steps[] = {
        {0, -7, true},   // out of sight in band 1, having been seen
        {0, 7, false},   // back in view
        {0, -3, false},  // out of sight, but near
        {0, -7, false},  // unseen before, so it is left alone in band 1
        {0, -14, true},  // unseen in band 2
        {0, 14, false},  // seen in band 2
        {0, 30, true},   // seen, but far
        {0, 14, false},  // seen all the while, and near enough again
    };
    for (const auto& [x, z, culled] : steps) EXPECT_EQ(CulledAt(x, z), culled) << z;
}

TEST_F(Imposter, AGuestThatStopsIdlingMovesAtOnceAndItsIKRestsFarAway) {
    ASSERT_TRUE(CulledAt(0, 30));
    EXPECT_FALSE(actor->GetModule<HeadIKModule>()->IsEnabled());
    actor->GetModule<StateMachineModule>()->ChangeState(ActorStates::Interact);
    EXPECT_FALSE(imposter->IsCulled());
    EXPECT_TRUE(animator->IsEnabled());
    EXPECT_FALSE(CulledAt(0, -14)) << "only an idle guest rests";
    EXPECT_FALSE(CulledAt(0, 2));
    EXPECT_TRUE(actor->GetModule<HeadIKModule>()->IsEnabled());
}

TEST_F(Imposter, AGuestIsPosedInEveryUpdateInViewAndLessOftenTheFurtherItIsOutOfView) {
    // Busy, so that it never rests: what is asked here is only how often its animator poses it.
    actor->GetModule<StateMachineModule>()->ChangeState(ActorStates::Interact);
    const std::tuple<float, int> steps[] = {
        {2, 1},    // in view
        {-3, 2},   // behind the camera, within the nearest band
        {-7, 3},   // behind it, 4 to 9 m off
        {-14, 3},  // and further
        {14, 1},   // in view again, however far
        {-7, 3},   // out of view again
        {-3, 2},   // and nearer
        {2, 1},    // and in view
    };
    for (const auto& [z, interval] : steps) {
        ASSERT_FALSE(CulledAt(0, z)) << z;
        EXPECT_EQ(animator->PoseInterval(), interval) << z;
    }
}

TEST_F(Imposter, AnIdleGuestSentOffWhileItRestsWakesAndIsNotLaidToRestOnItsWay) {
    Actor& walker = NewGuest({0, 0, 30}, R"("ImposterModule": {"cullingGroupElement": "."},
        "BodyReferencesModule": {"rigidbody": "."}, "RigidBody": {"kinematic": true, "freezeRotation": "XYZ"},
        "LocomotionAnimatorModule": {"turnInPlaceDuration": {"keys": [[0, 0.5], [1, 0.8]], "linear": true},
            "strafeTypeCurve": {"keys": [[0, 0], [1, 1]], "linear": true}})");
    const Ref<ImposterModule> resting = walker.GetModule<ImposterModule>();
    const Ref<LocomotionAnimatorModule> locomotion = walker.GetModule<LocomotionAnimatorModule>();
    RunFrames(2);
    ASSERT_TRUE(resting->IsCulled()) << "seen, but far";

    SceneObject& point = SceneObject::Create("Point");
    point.SetPosition({3, 0, 30});
    const RoutineHandle walk =
        locomotion->MoveTo(point, LocomotionType::Default, PathfindingType::Off, true, true, -1, true);
    EXPECT_FALSE(resting->IsCulled());
    RunSeconds(1);
    player->SetRotation(Euler(0, 180, 0));
    RunFrames(2);
    EXPECT_FALSE(resting->IsCulled()) << "out of sight far away, but walking";
    ASSERT_TRUE(RunUntil([&] { return !walk.IsRunning(); }, 10));
    EXPECT_LT(Distance(walker.Owner().Position(), point.Position()), 0.1f);

    player->SetRotation(Euler(0, 0, 0));
    RunFrames(2);
    player->SetRotation(Euler(0, 180, 0));
    RunFrames(2);
    EXPECT_TRUE(resting->IsCulled()) << "it rests again once it stands";
}

TEST_F(Imposter, StartsAsAStandInAndSwapsOnlyWhenAllowed) {
    const auto shown = [&] {
        return std::pair(actor->Owner().Find("Stand-in")->IsActiveSelf(),
                         actor->Owner().Find("Body/Hips")->IsActiveSelf());
    };
    EXPECT_TRUE(imposter->IsImposter());
    EXPECT_EQ(shown(), std::pair(true, false));
    int called = 0;
    imposter->DeactivateImposter([&] { ++called; });
    imposter->DeactivateImposter([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(shown(), std::pair(false, true));

    imposter->SetCanBeImposter(false);
    imposter->ActivateImposter();
    EXPECT_FALSE(imposter->IsImposter());
    imposter->SetCanBeImposter(true);
    imposter->ActivateImposter();
    EXPECT_EQ(shown(), std::pair(true, false));
}

TEST_F(Imposter, TheZoneOnThePlayerShowsWholeBodiesNearbyButLeavesTheKnockedOut) {
    Spawn(R"({"components": {"DistanceCheckArea": {}, "ImposterModulesZone": {"activationArea": ".",
        "targetAgentType": "Actor"}}, "scale": 10})",
          player.Get());
    Actor& guest = NewGuest({20, 0, 0}, R"("DistanceCheckAgent": {"agentType": "Actor"},
        "ImposterModule": {"cullingGroupElement": "."})");
    const Ref<ImposterModule> other = guest.GetModule<ImposterModule>();
    RunFrames(2);
    ASSERT_TRUE(other->IsImposter());
    guest.Owner().SetPosition({2, 0, 0});
    RunFrames(3);
    EXPECT_FALSE(other->IsImposter());

    guest.GetModule<StateMachineModule>()->ChangeState(ActorStates::Knockout);
    guest.Owner().SetPosition({20, 0, 0});
    RunFrames(3);
    EXPECT_FALSE(other->IsImposter());

    // A stand-in's bones have no colliders: one that lay on the floor as a stand-in would fall through it.
    guest.GetModule<StateMachineModule>()->ChangeState(ActorStates::Idle);
    for (const float x : {2.0f, 20.0f}) {
        guest.Owner().SetPosition({x, 0, 0});
        RunFrames(3);
    }
    ASSERT_TRUE(other->IsImposter());
    guest.GetModule<StateMachineModule>()->ChangeState(ActorStates::Knockout);
    EXPECT_FALSE(other->IsImposter()) << "knocked out far away";
}

}  // namespace
}  // namespace fernwick
