/*
 * Runs the stand-up routine on a seated guest and checks how long it takes, where the guest ends
 * and which way it faces. Seat writes the temp values that describe the pose, StandUp runs the
 * routine to its end and returns the game time it took, and the tests compare the two. The last
 * test leaves sitting aside and checks a bone with a forced pose.
 */
#include "../ActorBodyTest.h"
#include "engine/animation/Animator.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/sitting/AnimatorForceTransformKey.h"
#include "game/actors/sitting/SitStateType.h"
#include "game/actors/sitting/SittingModule.h"

namespace fernwick {
namespace {

/// A guest on a seat at the origin, facing +Z, with the spot it stands up on 0.35 m ahead, turned a little.
class Sitting : public ActorBodyTest {
protected:
    Sitting() {
        actor = &NewGuest({0, 0.45f, 0}, R"("SittingModule": {})");
        sitting = actor->GetModule<SittingModule>();
        spot = &Spawn(R"({"position": [0, 0, 0.35], "rotation": [0, 20, 0]})");
        RunFrames(2);
    }

    /// Seconds until the stand-up ends.
    float StandUp() {
        const float start = Time::Now();
        const RoutineHandle routine = sitting->StartRoutine(sitting->AnimateStandUp());
        // A routine that ends at once leaves the clock alone, which is how a standing guest gives
        // exactly 0.
        EXPECT_TRUE(RunUntil([&] { return !routine.IsRunning(); }, 5));
        return Time::Now() - start;
    }
    void Seat(SitStateType how) {
        actor->SetTemp(ActorTempValues::IsSeated, true);
        actor->SetTemp(ActorTempValues::SitType, how);
        actor->SetTemp(ActorTempValues::StandupPoint, spot);
    }

    Actor* actor = nullptr;
    Ref<SittingModule> sitting;
    Ref<SceneObject> spot;
};

TEST_F(Sitting, GetsUpInTwoHalvesOntoItsSpot) {
    Seat(SitStateType::DefaultSit);
    const AnimatorModule& animator = *actor->GetModule<AnimatorModule>();
    using States = ActorAnimatorFields::States;
    const float expected = animator.GetStateDuration(States::SIT_SOFA_TO_STAND1, 0.2f) +
                           animator.GetStateDuration(States::SIT_SOFA_TO_STAND2, 0.2f);
    ASSERT_GT(expected, 1);
    EXPECT_NEAR(StandUp(), expected, 0.05f);
    EXPECT_FALSE(actor->GetTemp<bool>(ActorTempValues::IsSeated));
    EXPECT_LT(Distance(actor->Owner().Position(), spot->Position()), 0.01f);
    EXPECT_LT(Angle(actor->Owner().Forward(), spot->Forward()), 0.5f);
}

TEST_F(Sitting, AGroundSpotWinsOverThePointButTheTurnStillFollowsIt) {
    Seat(SitStateType::SideSit);
    // The spot lies at (0, 0, 0.35) and turned by 20 degrees, so position and heading show
    // separately which source each came from.
    actor->SetTemp(ActorTempValues::StandupGroundPos, Vec3(0.4f, 0, 0.1f));
    StandUp();
    EXPECT_LT(Distance(actor->Owner().Position(), {0.4f, 0, 0.1f}), 0.01f);
    EXPECT_LT(Angle(actor->Owner().Forward(), spot->Forward()), 0.5f);
}

TEST_F(Sitting, StandingGuestsDoNothingAndAnUnknownFloorPoseTakesItsTime) {
    EXPECT_EQ(StandUp(), 0);
    // Arming alone, without Seat, is enough for StandUp to take 1.5 s and clear the floor pose.
    sitting->ArmStandUp(12345);
    EXPECT_TRUE(sitting->IsInFloorPose());
    EXPECT_NEAR(StandUp(), 1.5f, 0.05f);
    EXPECT_FALSE(sitting->IsInFloorPose());
}

TEST_F(Sitting, AForcedBoneKeepsItsPoseOnEveryPass) {
    const Ref<SceneObject> jaw = actor->GetModule<AnimatorModule>()->Animator()->Bone(HumanBone::Jaw);
    AnimatorForceTransformKey& key = jaw->AddComponent<AnimatorForceTransformKey>();
    key.SetRotationOffset({30, 0, 0});
    key.SetScale({1, 2, 1});
    // Read before a frame has run, so it lacks the key's factor; y must then come out at twice
    // this, not doubled again on each pass.
    const Vec3 scale = jaw->LocalScale();
    RunSeconds(0.5f);
    EXPECT_EQ(jaw->LocalScale(), scale * Vec3(1, 2, 1));
    const Quat once = jaw->LocalRotation();
    RunSeconds(0.5f);
    EXPECT_LT(Angle(jaw->LocalRotation() * Vector::Forward, once * Vector::Forward), 1e-3f);
}

}  // namespace
}  // namespace fernwick
