/*
 * Checks the physics bodies of a spawned figure in two states. While animation leads, each bone's
 * kinematic rigidbody must sit on its animated transform; after the change to Knockout the same
 * bones must fall, stay joined and settle near where they stood. Both tests reach the bones
 * through the mixer of the figure.
 */
#include "engine/physics/ConfigurableJoint.h"
#include "game/actors/body/BodyTest.h"

namespace fernwick::test {
namespace {

using RagdollVantorMixer::Bone;

class RagdollRigTest : public BodyTest {};

TEST_F(RagdollRigTest, StandsOnItsFeetAndFollowsTheAnimatedSkeleton) {
    const SceneObject& figure = SpawnFigure();
    const Ref<RagdollVantorMixer::DovrelMixer> mixer = MixerOf(figure);
    EXPECT_EQ(mixer->Bones().size(), 15u);
    EXPECT_NEAR(LowestPoint(*RagdollOf(figure)), 0, 0.02f);
    for (const Bone& bone : mixer->Bones()) {
        EXPECT_TRUE(bone.rigidbody->IsKinematic()) << bone.name;
        EXPECT_LT(Distance(bone.physTransform->Position(), bone.animTransform->Position()), 1e-4f) << bone.name;
    }
}

TEST_F(RagdollRigTest, AKnockedOutBodyFoldsOntoTheFloorAndComesToRest) {
    const SceneObject& figure = SpawnFigure();
    const RagdollModule& ragdoll = *RagdollOf(figure);
    StatesOf(figure)->ChangeState(ActorStates::Knockout);
    float lowest = Infinity;
    float fastest = 0;
    // Measured after each of the 240 frames, since a limb that dips through the floor or shoots
    // off for one frame would not show in the final pose.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        RunFrames(1);
        lowest = Min(lowest, LowestPoint(ragdoll));
        fastest = Max(fastest, TopSpeed(ragdoll));
    }
    const Vec3 hips = ragdoll.RootBone()->Position();
    EXPECT_LT(hips.y, 0.3f) << "down on the floor";
    EXPECT_LT(Length(Vec2(hips.x, hips.z)), 0.8f) << "where it stood";
    EXPECT_GT(lowest, -0.03f) << "nothing sinks through the floor";
    EXPECT_LT(fastest, 6.0f) << "a fall, not a launch";
    const std::span<const Bone> bones = MixerOf(figure)->Bones();
    // The first bone is left out: the check needs a joint and a parentID that indexes this same
    // span.
    for (const Bone& bone : bones.subspan(1)) {
        // The connected anchor is local to the parent, so the parent's pose brings it into the
        // world.
        const Vec3 anchor = bones[bone.parentID].rigidbody->GetPose().TransformPoint(bone.joint->ConnectedAnchor());
        EXPECT_LT(Distance(bone.rigidbody->Position(), anchor), 0.02f) << bone.name << " comes apart";
    }
    const Vec3 body = figure.Find("Body")->Position();
    EXPECT_LT(Distance(body, hips + Vec3(0, -0.2f, 0)), 0.05f) << "the moving body keeps up with the limbs";
}

}  // namespace
}  // namespace fernwick::test
