/*
 * Walks a simulated player around a running scene and checks how guests' bodies answer: resting
 * when far and waking when near, rising from a seat, giving up a held glass, turning the head and
 * noticing. The fixture's helpers find guests and bones by name on each call, so it keeps no state
 * of its own. The tests let time pass with Wait or WaitUntil between an action and the poses or
 * module states that need it to settle.
 */
#include "engine/animation/Animator.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/culling/ImposterModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/sensors/SensorModuleBase.h"
#include "game/actors/sitting/SitStateType.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class GuestBodies : public PlayTest {
protected:
    // The guest must carry a T, because the result is dereferenced without a check.
    template <class T>
    static T& ModuleOf(std::string_view name) {
        return *Guest(name).GetModule<T>();
    }
    static SceneObject& Bone(std::string_view guest, std::string_view bone) {
        return *Player::Find(guest).Find(fmt::format("**/{}", bone));
    }
    /// Where a bone is, seen from the guest's feet.
    static Vec3 LocalBone(std::string_view guest, std::string_view bone) {
        // Taking off the body's position and undoing its rotation leaves only the animation's part
        // of the movement. A bone at (2, 1, 0) over a body at (2, 0, 0) gives (0, 1, 0) however
        // the body is turned about the vertical.
        const SceneObject& body = Guest(guest).MoveableTransform();
        return Inverse(body.Rotation()) * (Bone(guest, bone).Position() - body.Position());
    }
};

TEST_F(GuestBodies, AFarGuestRestsAndIsAliveWithoutAJumpWhenThePlayerWalksUp) {
    // The lawyer stands at the west wall; the player starts at the bar with its back to it, 14 m away.
    player.PlaceAt({5.5f, 0, -0.8f}, 90);
    player.Wait(1);
    // Held by reference, as is the animator, so the checks after the walk read the current state
    // and not this first one.
    const ImposterModule& lawyer = ModuleOf<ImposterModule>("Lawyer");
    const Animator& animator = *ModuleOf<AnimatorModule>("Lawyer").Animator();
    ASSERT_TRUE(lawyer.IsCulled());
    EXPECT_TRUE(lawyer.IsImposter());
    EXPECT_FALSE(animator.IsEnabled());
    const Vec3 rested = LocalBone("Lawyer", "RightHand");
    // It looks over nobody from there, and its physical twin rests with it.
    const Ref<SceneObject> glances = Player::Find("Lawyer").Find("**/Glances");
    const Ref<RagdollVantorMixer::DovrelMixer> twin =
        Player::Find("Lawyer").Find("Ragdoll")->GetComponent<RagdollVantorMixer::DovrelMixer>();
    EXPECT_FALSE(glances->IsActive());
    EXPECT_FALSE(twin->IsEnabled());
    player.Wait(0.5f);
    // Guests animate in physics steps, and one may still fall between the culling's rounds: by a hair's breadth.
    EXPECT_TRUE(Near(LocalBone("Lawyer", "RightHand"), rested, 1e-5f)) << "it stands still while it rests";

    // Turning round shows it in the third band, where it may rest on; walking up wakes it.
    player.Turn({180, 0});
    player.Wait(0.2f);
    // Taken before the first step, so that the loop also measures the change from the resting pose
    // to the moving one.
    Vec3 last = LocalBone("Lawyer", "RightHand");
    float largestStep = 0;
    float travelled = 0;
    player.Steer({0, 1});
    // Ends after 150 frames, 2.5 seconds at 60 a second, or sooner once the player has come from x
    // = 5.5 to -4.
    for (int frame = 0; frame < 150 && player.Position().x > -4; ++frame) {
        player.Wait(1.f / 60);
        const Vec3 now = LocalBone("Lawyer", "RightHand");
        // The two sums tell smooth motion from a snap. A hundred steps of 0.0005 make 0.05
        // travelled with a largest step of 0.0005 and pass both limits below; a single step of
        // 0.05 travels as far but fails the limit of 0.01.
        largestStep = Max(largestStep, Distance(now, last));
        travelled += Distance(now, last);
        last = now;
    }
    player.Steer({});
    EXPECT_FALSE(lawyer.IsCulled());
    EXPECT_FALSE(lawyer.IsImposter()) << "near the player it shows its whole body";
    EXPECT_TRUE(animator.IsEnabled());
    EXPECT_GT(travelled, 0.02f) << "it breathes and shifts again";
    EXPECT_LT(largestStep, 0.01f) << "from where it rested, without a jump";
    EXPECT_TRUE(glances->IsActive());
    EXPECT_TRUE(twin->IsEnabled());
    player.Wait(0.2f);
    EXPECT_LT(Distance(Bone("Lawyer", "RightHandBody").Position(), Bone("Lawyer", "RightHand").Position()), 0.05f)
        << "the twin's hand is with the hand again";
    ASSERT_TRUE(player.WalkTo(Vec3(-6.6f, 0, 0.6f)));
    player.LookAt(Bone("Lawyer", "Head"));
    player.Wait(0.3f);
    player.TakePicture("far_guest_awake");
}

TEST_F(GuestBodies, AGuestOnABoothGetsUpOntoItsSpot) {
    player.PlaceAt({-7.1f, 0, -4.2f}, 180);
    player.LookAt(Bone("Granny", "Head"));
    player.Wait(0.5f);
    player.TakePicture("guest_seated");
    Actor& granny = Guest("Granny");
    const Ref<SceneObject> spot = Player::Find("Granny").Find("StandUpSpot");
    // A copy of the height while seated, to compare with once she has risen.
    const Vec3 hipsSeated = Bone("Granny", "Hips").Position();
    // What a sit-down leaves behind it.
    granny.SetTemp(ActorTempValues::IsSeated, true);
    granny.SetTemp(ActorTempValues::SitType, SitStateType::DefaultSit);
    granny.SetTemp(ActorTempValues::StandupPoint, spot);

    SittingModule& sitting = *granny.GetModule<SittingModule>();
    const RoutineHandle standUp = sitting.StartRoutine(sitting.AnimateStandUp());
    // Stops the test if the routine is still running after 4 seconds, since the checks below would
    // read a half-finished movement.
    ASSERT_TRUE(player.WaitUntil([&] { return !standUp.IsRunning(); }, 4));
    player.Wait(0.3f);
    // The test itself set this to true, so false here means that it was cleared while she stood
    // up.
    EXPECT_FALSE(granny.GetTemp<bool>(ActorTempValues::IsSeated));
    // Height is left out here; the hips check below covers it.
    EXPECT_LT(FlatDistance(granny.MoveableTransform().Position(), spot->Position()), 0.02f);
    EXPECT_GT(Bone("Granny", "Hips").Position().y, hipsSeated.y + 0.2f) << "standing";
    player.TakePicture("guest_risen");
}

TEST_F(GuestBodies, AGuestHoldsAGlassThatThePlayerCanTakeFromItsHand) {
    Actor& sailor = Guest("Sailor");
    PickupHoldModule& hold = *sailor.GetModule<PickupHoldModule>();
    SceneObject& hand = *sailor.GetModule<BodyReferencesModule>()->HandPointRight();
    Ref<PickupPoolingItem> glass;
    // Fills in glass, which the rest of the test dereferences, hence the assertion.
    ASSERT_TRUE(hold.HoldPickup(PickupTypes::Named("Glass"), hand, glass, true));
    // Read before any time passes; the glass's place in the hand is checked only after this has
    // ended.
    EXPECT_TRUE(hold.IsGetInActive());

    player.PlaceAt({4.2f, 0, -2.3f}, 90);
    player.Wait(1.5f);
    EXPECT_FALSE(hold.IsGetInActive());
    EXPECT_LT(Distance(glass->Owner().Position(), hand.Position()), 0.01f);
    EXPECT_EQ(glass->Owner().LocalScale(), glass->OriginalScale());
    player.LookAt(glass->Owner());
    player.Wait(0.1f);
    player.TakePicture("guest_holds_glass");

    player.Press(Verb::Grab);
    // Read before the next Wait, so the scare must have begun by the time Press returns.
    EXPECT_TRUE(sailor.GetModule<StateMachineModule>()->IsState(ActorStates::ActorScare)) << "it is startled";
    player.Wait(0.5f);
    // The handover is checked from three sides: the player's grabber has the pickup, the guest's
    // module no longer counts it, and the item names no holder.
    EXPECT_EQ(Get<HandsGrabber>().GrabbedPickup(), glass->GetPickup());
    EXPECT_FALSE(hold.IsItemInHand(*glass));
    EXPECT_EQ(glass->HeldByModule(), nullptr);
}

TEST_F(GuestBodies, AGuestTurnsItsHeadToThePlayerWhoComesNear) {
    // The hostess stands at the bar's end, facing it; the player comes up on her left, along the bar.
    const SceneObject& head = Bone("Hostess", "Head");
    const Vec3 there(5.6f, 0, 1.6f);
    // Flattening both directions compares the heading alone, so a difference in height between
    // head and target adds nothing to the angle.
    const auto turnedAwayFrom = [&](Vec3 place) { return Angle(Flat(head.Forward()), Flat(place - head.Position())); };
    const auto turnedAway = [&] { return turnedAwayFrom(player.Position()); };
    player.PlaceAt({-4, 0, 4}, 90);
    player.Wait(1);
    // Measured towards the spot where the player will stand, not where it is now. From over 45
    // degrees to under 20 she has to turn by more than 25, so the later check can't pass on her
    // starting pose.
    ASSERT_GT(turnedAwayFrom(there), 45) << "she faces the bar while the player is far";
    ASSERT_TRUE(player.WalkTo(there));
    EXPECT_TRUE(player.WaitUntil([&] { return turnedAway() < 20; }, 8)) << turnedAway();
    EXPECT_TRUE(ModuleOf<HeadIKModule>("Hostess").Target());
    player.LookAt(head);
    player.Wait(0.3f);
    player.TakePicture("guest_looks_at_player");
}

TEST_F(GuestBodies, AGuestNoticesThePlayerWhoComesNear) {
    const SensorModuleBase& goth = ModuleOf<SensorModuleBase>("Goth");
    player.PlaceAt({-6, 0, 6}, 90);
    player.Wait(0.5f);
    // Fails if either flag is set, while the check after the walk needs both.
    EXPECT_FALSE(goth.IsPlayerInArea || goth.IsPlayerDetected);
    // From ahead of it: it faces south-east.
    ASSERT_TRUE(player.WalkTo(Vec3(5.5f, 0, 1.2f)));
    player.Wait(0.8f);
    EXPECT_TRUE(goth.IsPlayerInArea && goth.IsPlayerDetected);
}

}  // namespace
}  // namespace fernwick::test
