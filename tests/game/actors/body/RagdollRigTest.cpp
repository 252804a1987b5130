#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scenes.h"
#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using namespace engine::test;
using RagdollVantorMixer::Bone;
using RagdollVantorMixer::DovrelMixer;

/// The people's physical twin on a bare figure, standing on a floor.
class RagdollRigTest : public EngineTest {
protected:
    RagdollRigTest() {
        WriteContent("scenes/floor.json", R"({"children": {"Services": {"components": {
            "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."}}}}})");
        Scenes::LoadNow("floor");
        Spawn(R"({"position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [20, 1, 20]}}})");
        SceneObject& person = Spawn(R"({"components": {"ObjectContext": {}, "Actor": {"moveableTransform": "Body"}},
            "children": {"Body": {"model": "models/people/mannequin", "components": {"Animator": {}},
                "children": {"Ragdoll": {"prefab": "prefabs/actors/body/ragdoll"}}}}})");
        mixer = person.Find("Body/Ragdoll")->GetComponent<DovrelMixer>();
        ragdoll = person.Find("Body/Ragdoll")->GetComponent<RagdollModule>();
        RunFrames(2);
    }

    float LowestPoint() const {
        float lowest = Infinity;
        for (const Bone& bone : mixer->Bones()) {
            for (const Ref<Collider>& collider : bone.colliders) lowest = Min(lowest, collider->WorldBounds().Min().y);
        }
        return lowest;
    }

    float TopSpeed() const {
        float top = 0;
        for (const Bone& bone : mixer->Bones()) top = Max(top, Length(bone.rigidbody->Velocity()));
        return top;
    }

    /// As a knockout does.
    void GoLimp() const {
        ragdoll->ActivateRagdoll();
        for (const Ref<ActorBone>& bone : ragdoll->Bones()) bone->SetRagdollActive(true);
    }

    Ref<DovrelMixer> mixer;
    Ref<RagdollModule> ragdoll;
};

TEST_F(RagdollRigTest, StandsOnItsFeetAndFollowsTheAnimatedSkeleton) {
    EXPECT_EQ(mixer->Bones().size(), 15u);
    EXPECT_NEAR(LowestPoint(), 0, 0.02f);
    for (const Bone& bone : mixer->Bones()) {
        EXPECT_TRUE(bone.rigidbody->IsKinematic()) << bone.name;
        EXPECT_LT(Distance(bone.physTransform->Position(), bone.animTransform->Position()), 1e-4f) << bone.name;
    }
}

TEST_F(RagdollRigTest, ALimpBodyFoldsOntoTheFloorAndComesToRest) {
    GoLimp();
    float lowest = Infinity;
    float fastest = 0;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        RunFrames(1);
        lowest = Min(lowest, LowestPoint());
        fastest = Max(fastest, TopSpeed());
    }
    const Vec3 hips = mixer->RootBoneRb()->Position();
    EXPECT_LT(hips.y, 0.3f) << "down on the floor";
    EXPECT_LT(Length(Vec2(hips.x, hips.z)), 0.8f) << "where it stood";
    EXPECT_GT(lowest, -0.03f) << "nothing sinks through the floor";
    EXPECT_LT(fastest, 6.0f) << "a fall, not a launch";
    EXPECT_LT(TopSpeed(), 0.1f) << "at rest";
    for (const Bone& bone : mixer->Bones().subspan(1)) {
        const Vec3 anchor =
            mixer->Bones()[bone.parentID].rigidbody->GetPose().TransformPoint(bone.joint->ConnectedAnchor());
        EXPECT_LT(Distance(bone.rigidbody->Position(), anchor), 0.02f) << bone.name << " comes apart";
    }
}

}  // namespace
}  // namespace fernwick
