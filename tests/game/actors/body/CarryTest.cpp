/*
 * Knocks a figure out, lets it settle and takes it up by one bone, then checks what carrying,
 * dropping and throwing do to its bodies, joints and state. The grabbed bone is expected at the
 * position of the IActorDragTarget, with the other bones following through their joints. The
 * service's events append words to one string, which gives both the events that fired and their
 * order. Simulated time moves on only where a test runs frames or seconds, so values to compare
 * are read before the grab.
 */
#include "engine/physics/ConfigurableJoint.h"
#include "game/actors/body/BodyTest.h"
#include "game/actors/body/carry/ActorBoneItem.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/ragdoll/ActorRagdollKinematicModule.h"

namespace fernwick::test {
namespace {

class CarryTest : public BodyTest {
protected:
    CarryTest() : figure(SpawnFigure()), ragdoll(RagdollOf(figure)), states(StatesOf(figure)) {
        carry = Scenes::Services().Resolve<ActorCarryService>();
        carry->OnPickedUp.Add(carry.Get(), [&] { heard += "up "; });
        carry->OnDropped.Add(carry.Get(), [&] { heard += "dropped "; });
        carry->OnThrown.Add(carry.Get(), [&] { heard += "thrown "; });
    }

    /// The grab button on a bone, as the player presses it while looking at one.
    bool Grab(std::string_view bone) const {
        // False means that the bone offered no grab and nothing was pressed. True means only that
        // the button was pressed, so tests check the carrying itself separately.
        const Ref<ActorBoneItem> item = Bone(bone)->GetComponent<ActorBoneItem>();
        if (!item->Available()) return false;
        item->Interactable()->Interact();
        return true;
    }
    Ref<SceneObject> Bone(std::string_view bone) const { return figure.Find(fmt::format("Ragdoll/{}", bone)); }
    Vec3 Hold() const { return Scenes::Services().Resolve<IActorDragTarget>()->Transform().Position(); }

    // Declared before ragdoll and states because members are initialised in this order, and both
    // of those are looked up on the figure.
    SceneObject& figure;
    Ref<RagdollModule> ragdoll;
    Ref<StateMachineModule> states;
    Ref<ActorCarryService> carry;
    std::string heard;
};

TEST_F(CarryTest, AKnockedOutGuestIsCarriedWholeByTheBoneThatWasGrabbed) {
    EXPECT_FALSE(Grab("LeftHandBody")) << "not while it stands";
    states->ChangeState(ActorStates::Knockout);
    RunSeconds(2);

    std::vector<Vec3> before;
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) before.push_back(bone->RigidBody()->Position());
    const Ref<SceneObject> hand = Bone("LeftHandBody");
    const Ref<RigidBody> head = Bone("HeadBody")->GetComponent<RigidBody>();
    const float limpDamper = head->GetComponent<ConfigurableJoint>()->SlerpDrive().damper;
    // Taken before the grab, since afterwards the hand is at the hold point and the difference
    // would be nothing. With the hand at (0, 0.1, 0) and the hold point at (0, 1.3, 1), every bone
    // must shift by (0, 1.2, 1).
    const Vec3 offset = Hold() - hand->GetComponent<RigidBody>()->Position();
    ASSERT_TRUE(Grab("LeftHandBody"));
    EXPECT_EQ(heard, "up ");
    EXPECT_TRUE(carry->IsCarrying());
    EXPECT_FALSE(Grab("HeadBody")) << "one at a time";
    EXPECT_LT(Distance(hand->Position(), Hold()), 1e-4f);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_LT(Distance(ragdoll->Bones()[i]->RigidBody()->Position(), before[i] + offset), 1e-3f)
            << "the body arrives whole, without a jump";
        EXPECT_EQ(ragdoll->Bones()[i]->RigidBody()->ExcludeLayers(), ~LayerMask::Of(Layers::Index("ActorBodies")))
            << "it meets nothing but other guests";
    }
    EXPECT_TRUE(states->IsStateLocked());
    EXPECT_EQ(head->MaxAngularSpeed(), 7) << "calmer while carried";
    // A limp damper of zero would pass the twelvefold check below without any change, so it is
    // ruled out first.
    EXPECT_GT(limpDamper, 0);
    EXPECT_NEAR(head->GetComponent<ConfigurableJoint>()->SlerpDrive().damper, 12 * limpDamper, 0.01f);

    // Carried about for a while, it hangs together and stays down.
    for (int i = 0; i < 120; ++i) {
        // The angle runs from 0 to 5.95 radians, so the hold point goes out to x = 1, across to -1
        // and most of the way back, at most 0.05 m a frame.
        Scenes::Services().Resolve<IActorDragTarget>()->Transform().SetPosition({std::sin(i * 0.05f), 1.3f, 1});
        RunFrames(1);
    }
    RunSeconds(6);
    EXPECT_TRUE(states->IsState(ActorStates::Knockout));
    EXPECT_LT(Distance(hand->Position(), Hold()), 1e-4f);
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) {
        const Ref<ConfigurableJoint> joint = bone->Joint();
        if (!joint) continue;
        // The connected anchor is local to the other body; in world space it is where this bone
        // should sit, so the distance is how far the joint has been pulled apart.
        const Vec3 anchor = joint->ConnectedBody()->GetPose().TransformPoint(joint->ConnectedAnchor());
        EXPECT_LT(Distance(bone->RigidBody()->Position(), anchor), 0.03f) << bone->Owner().Name();
    }

    carry->Drop();
    EXPECT_EQ(heard, "up dropped ");
    EXPECT_FALSE(states->IsStateLocked());
    EXPECT_EQ(hand->Parent(), figure.Find("Ragdoll").Get());
    EXPECT_EQ(head->GetComponent<ConfigurableJoint>()->SlerpDrive().damper, limpDamper) << "limp again once let go";
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) {
        EXPECT_EQ(bone->RigidBody()->ExcludeLayers(), LayerMask::Nothing);
        EXPECT_EQ(bone->RigidBody()->MaxAngularSpeed(), 20);
        EXPECT_FALSE(bone->RigidBody()->IsKinematic());
    }
    const Ref<ActorRagdollKinematicModule> freezer =
        figure.Find("Ragdoll")->GetComponent<ActorRagdollKinematicModule>();
    EXPECT_TRUE(RunUntil([&] { return freezer->IsFrozen(); }, 4)) << "it falls, lies and settles again";
    EXPECT_GT(LowestPoint(*ragdoll), -0.03f);
}

TEST_F(CarryTest, ABodyHungFromAHandHeldStillComesToRest) {
    states->ChangeState(ActorStates::Knockout);
    RunSeconds(2);
    const Ref<ConfigurableJoint> wrist = Bone("RightHandBody")->GetComponent<ConfigurableJoint>();
    const float limpDamper = wrist->SlerpDrive().damper;
    // Taken up as it lay, it swings down from the hand and out to the other side.
    ASSERT_TRUE(Grab("RightHandBody"));
    const Ref<RigidBody> hips = Bone("HipsBody")->GetComponent<RigidBody>();
    // Runs the simulation while it measures: a box grows around each place the hips reach, and its
    // flattened diagonal is the result. Sides of 0.3 and 0.4 m give 0.5.
    const auto sway = [&](float seconds) {
        Bounds swept(hips->Position(), {});
        for (float waited = 0; waited < seconds; waited += 1.0f / 60) {
            RunFrames(1);
            swept.Encapsulate(hips->Position());
        }
        return Length(Flat(swept.Size()));
    };
    // Shows that there is a swing to damp; without it, a body that never moved would pass the
    // later check.
    EXPECT_GT(sway(2), 0.5f) << "it swings";
    // The whole body swings on the held hand's own joint. Damped as the limp hand alone, it still swung 1.2 m across
    // here; damped for the body that hangs from it, it has come to rest.
    RunSeconds(6);
    EXPECT_LT(sway(2), 0.1f) << "metres the hips still swing across";

    carry->Drop();
    EXPECT_EQ(wrist->SlerpDrive().damper, limpDamper) << "limp again once let go";
}

TEST_F(CarryTest, AThrowSendsTheBodyFlyingAsAWholeAndGettingUpDropsIt) {
    states->ChangeState(ActorStates::Knockout);
    RunSeconds(1);
    ASSERT_TRUE(Grab("SpineBody"));
    RunSeconds(0.5f);
    carry->Throw();
    EXPECT_EQ(heard, "up thrown ");
    EXPECT_FALSE(carry->IsCarrying());
    float fastest = 0;
    float peak = 0;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        // The first four frames count towards the peak height but not towards the top speed.
        if (frame > 3) fastest = Max(fastest, TopSpeed(*ragdoll));
        peak = Max(peak, ragdoll->RootBone()->Position().y);
    }
    const Vec3 landed = ragdoll->RootBone()->Position();
    EXPECT_GT(landed.z, Hold().z + 1) << "forward, as the hold point faces";
    EXPECT_LT(fastest, 15.0f) << "thrown, not launched";
    EXPECT_LT(peak, 2.0f);

    RunSeconds(1);
    ASSERT_TRUE(Grab("HeadBody"));
    // Carrying locks the state, so the lock comes off before the change to Idle. Nothing here
    // calls Drop; the last "dropped" comes from the figure leaving its knockout.
    states->UnlockState();
    states->ChangeState(ActorStates::Idle);
    EXPECT_FALSE(carry->IsCarrying());
    EXPECT_EQ(heard, "up thrown up dropped ");
}

}  // namespace
}  // namespace fernwick::test
