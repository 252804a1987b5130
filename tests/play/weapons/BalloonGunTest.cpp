/*
 * Plays the balloon gun through the player's own controls and checks what its darts do to a
 * carton, to a guest lying or standing, and to another balloon. A test takes the gun first, then
 * aims and fires, and learns the outcome by asking which balloons hang on the target rather than
 * by following a dart in flight. The later half of a test undoes the tie, by getting the guest up
 * or by popping balloons with the pistol, and checks what is let go. Lists of tied balloons are
 * kept from before that moment, since a balloon that has let go no longer shows up in the search.
 */
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/balloons/Balloon.h"
#include "game/weapons/balloons/BalloonBullet.h"
#include "game/weapons/balloons/BalloonConnectionResolver.h"
#include "game/weapons/balloons/BalloonGun.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/weapons/PegboardGun.h"

namespace fernwick::test {
namespace {

/// The balloons tied to something in this object's body.
std::vector<Ref<Balloon>> BalloonsOn(const SceneObject& object) {
    // Inactive balloons and untied ones are passed over, and the target is tested for nothing
    // before its parents are walked. The result follows the order of the component search, which
    // says nothing about which balloon was tied first.
    std::vector<Ref<Balloon>> tied;
    for (const Ref<Balloon>& balloon : FindComponents<Balloon>())
        if (balloon->Owner().IsActive() && balloon->IsConnected() && balloon->ConnectTarget() &&
            balloon->ConnectTarget()->IsChildOf(object))
            tied.push_back(balloon);
    return tied;
}

/// The balloon gun from the janitor's pegboard.
class BalloonGuns : public PegboardGunTest {
protected:
    // Returns nothing because the ASSERT macros need a void function; the gun is handed on through
    // the field instead.
    void TakeTheBalloonGun() {
        SceneObject* const taken = Take("Props/Janitor/BalloonGun1");
        ASSERT_TRUE(taken);
        gun = taken->GetComponent<BalloonGun>();
        ASSERT_TRUE(gun->LoadedBullet()) << "a dart is in the gun once it is taken";
    }
    // Aims twice because the game runs on for 0.05 s after the first look, and the second turns
    // the view back to the point just before the press. The point is a copy, so it does not follow
    // a moving target. With 0.4 s waited after the press, shots from two calls in a row are at
    // least 0.45 s apart, which leaves time for the next dart to load.
    void Fire(Vec3 at) {
        player.LookAt(at);
        player.Wait(0.05f);
        player.LookAt(at);
        player.Press(Verb::Use);
        player.Wait(0.4f);
    }

    // Empty until TakeTheBalloonGun has run, so a test calls that before anything else.
    Ref<BalloonGun> gun;
};
PLAY_BOTH_WAYS(BalloonGuns);

TEST_P(BalloonGuns, ADartTiesABalloonToABoxWhichRisesAndTwoPressesAtOnceFireOnce) {
    TakeTheBalloonGun();
    SceneObject& carton = Player::Find("Props/Janitor/Carton1");
    // A copy from before the shot: the carton moves once a balloon holds it, and both height
    // checks further down measure the rise from here.
    const Vec3 start = carton.Position();
    // Heading 90 looks along +x, so standing 2.2 m to the -x side puts the carton straight ahead.
    player.PlaceAt(Flat(start) + Vec3(-2.2f, 0, 0), 90);
    player.Wait(0.3f);
    player.LookAt(start + Vec3(0, 0.15f, 0));
    player.Wait(0.05f);
    player.LookAt(start + Vec3(0, 0.15f, 0));
    player.Press(Verb::Use);
    player.Wait(0.1f);
    player.Press(Verb::Use);  // within the reload: nothing
    EXPECT_FALSE(gun->LoadedBullet()) << "still reloading";
    ASSERT_TRUE(player.WaitUntil([&] { return !BalloonsOn(carton).empty(); }, 1)) << "the dart struck the carton";
    // Long enough for a second dart, had one been fired, to strike and be counted, for the balloon
    // to reach full size and for the next dart to load.
    player.Wait(0.4f);
    EXPECT_EQ(BalloonsOn(carton).size(), 1u) << "the second press fired nothing";
    EXPECT_TRUE(gun->LoadedBullet()) << "the next dart is in";
    const Ref<Balloon> balloon = BalloonsOn(carton).front();
    EXPECT_NEAR(balloon->Owner().LocalScale().x, 1, 0.05f) << "blown up";
    EXPECT_GT(carton.Position().y, start.y + 0.05f) << "the carton rises";
    player.Wait(1);
    EXPECT_GT(carton.Position().y, start.y + 0.5f) << "and goes on rising";
    player.TakePicture("guns_balloon_carton");
}

TEST_P(BalloonGuns, OneBalloonDoesNotLiftAGuestWhoIsDownButTwoDoAndTheySailOffWhenHeGetsUp) {
    TakeTheBalloonGun();
    Actor& sailor = Guest("Sailor");
    const Ref<RagdollModule> ragdoll = sailor.GetModule<RagdollModule>();
    // In the janitor's room, off the dance floor, where a press would dance.
    sailor.MoveableTransform().SetPosition({7.6f, 0, -9.0f});
    // He is at x 7.6, so this is 2.8 m from him, facing him along +x.
    player.PlaceAt({4.8f, 0, -9.0f}, 90);
    player.Wait(0.3f);
    Machine(sailor).ChangeState(ActorStates::Knockout);
    // A second for the limp body to settle; measured while still falling, the resting height below
    // would come out too high.
    player.Wait(1);
    const SceneObject& hips = ragdoll->Bones().front()->RigidBody()->Owner();
    // A number taken once, while the hips stay a live reference. If they lie at 0.2 m, one balloon
    // must leave them under 0.5 m, and two must bring them above 0.7 m within three seconds.
    const float lying = hips.Position().y;
    ASSERT_TRUE(Machine(sailor).IsState(ActorStates::Knockout)) << "down";
    ASSERT_LT(lying, 0.4f) << "on the floor";

    const SceneObject& chest = *sailor.Owner().Find("Body/**/Chest");
    Fire(chest.Position());
    ASSERT_TRUE(player.WaitUntil([&] { return BalloonsOn(sailor.Owner()).size() == 1; }, 1)) << "the first dart";
    // Reads the mass of the balloon's own body, not the guest's.
    EXPECT_EQ(BalloonsOn(sailor.Owner()).front()->Rigidbody()->Mass(), 12) << "a strong pull for a body";
    player.Wait(0.7f);
    EXPECT_LT(hips.Position().y, lying + 0.3f) << "one balloon does not lift a guest";
    Fire(chest.Position());
    ASSERT_TRUE(player.WaitUntil([&] { return BalloonsOn(sailor.Owner()).size() == 2; }, 1)) << "the second dart";
    ASSERT_TRUE(player.WaitUntil([&] { return hips.Position().y > lying + 0.5f; }, 3)) << "two lift him";
    player.TakePicture("guns_balloons_lift_guest");

    // He gets up: both let go and fly off.
    const std::vector<Ref<Balloon>> tied = BalloonsOn(sailor.Owner());
    // The list above had to be taken before this change of state: BalloonsOn skips a balloon that
    // has let go, so asking afterwards would give nothing to check.
    Machine(sailor).ChangeState(ActorStates::Standup);
    player.Wait(0.2f);
    for (const Ref<Balloon>& balloon : tied) {
        EXPECT_FALSE(balloon->IsConnected());
        EXPECT_TRUE(balloon->IsCanFly()) << "it sails off";
    }
    // Looks at the resolver's whole list, so it also demands that nothing else in the club is tied
    // at this moment.
    EXPECT_TRUE(Get<BalloonConnectionResolver>().Connections().empty());
}

// A standing guest's hips and thighs meet no body, yet the crosshair finds them: a dart aimed at his belly or his
// thigh ties its balloon there rather than flying on through him.
TEST_P(BalloonGuns, ADartAimedAtAStandingGuestsBellyOrThighTiesItsBalloonThere) {
    TakeTheBalloonGun();
    Actor& sailor = Guest("Sailor");
    sailor.MoveableTransform().SetPosition({7.6f, 0, -9.0f});
    player.PlaceAt({4.6f, 0, -9.0f}, 90);
    player.Wait(0.5f);
    std::vector<Ref<RigidBody>> standingOnly;
    // Picks the bones by how their bodies behave while he stands, not by name, so this has to run
    // before anything knocks him down.
    for (const Ref<ActorBone>& bone : sailor.GetModule<RagdollModule>()->Bones())
        if (bone->RigidBody()->IsQueryOnly()) standingOnly.push_back(bone->RigidBody());
    ASSERT_EQ(standingOnly.size(), 3u) << "standing, his hips and thighs meet no body";
    for (const Ref<RigidBody>& body : standingOnly) {
        const SceneObject& bone = body->Owner();
        SCOPED_TRACE(bone.Name());
        // Balloons from earlier turns stay on him, so the count grows: 0 before the first dart,
        // then 1, then 2, and the turn must end with one more.
        const size_t before = BalloonsOn(sailor.Owner()).size();
        player.Wait(1);  // the last sting's flinch over
        // Aims at the middle of the collider's bounds, since a bone's own position need not lie in
        // the middle of its shape.
        Fire(bone.GetComponent<Collider>()->WorldBounds().center);
        ASSERT_TRUE(player.WaitUntil([&] { return BalloonsOn(sailor.Owner()).size() == before + 1; }, 1))
            << "the dart struck him";
        // From the gun's muzzle the near thigh may stand in front of the far one.
        EXPECT_EQ(std::ranges::count_if(BalloonsOn(sailor.Owner()),
                                        [&](const Ref<Balloon>& b) {
                                            // Compares with all three parts, not just the one
                                            // aimed at, and counts all balloons so far. After the
                                            // second dart, for instance, two balloons must be tied
                                            // to these parts, on whichever of them they landed.
                                            return std::ranges::any_of(standingOnly, [&](const Ref<RigidBody>& part) {
                                                return b->ConnectTarget().Get() == &part->Owner();
                                            });
                                        }),
                  long(before + 1))
            << "tied to his hips or a thigh";
    }
    EXPECT_FALSE(Machine(sailor).IsState(ActorStates::Knockout)) << "a sting, no more";
    player.Wait(0.5f);
    player.LookAt(standingOnly.front()->Owner());
    player.Wait(0.1f);
    player.TakePicture("guns_balloons_on_a_standing_guests_hips");
}

// The way a player comes to float a guest: the balloons go into him while he stands, which holds him where he is, and
// it is the pistol that puts him down. Limp, he rises on them; up again, he lets them go.
TEST_P(BalloonGuns, BalloonsTiedToAGuestOnHisFeetLiftHimOnceAShotDownsHimAndSailOffWhenHeGetsUp) {
    TakeTheBalloonGun();
    Actor& sailor = Guest("Sailor");
    sailor.MoveableTransform().SetPosition({7.6f, 0, -9.0f});
    player.PlaceAt({5.4f, 0, -9.0f}, 90);
    player.Wait(0.5f);
    const SceneObject& chest = *sailor.Owner().Find("Body/**/Chest");
    Fire(chest.Position());
    Fire(chest.Position());
    // Kept to the end of the test, where these same two balloons are checked again after they have
    // let him go.
    const std::vector<Ref<Balloon>> tied = BalloonsOn(sailor.Owner());
    ASSERT_EQ(tied.size(), 2u) << "both darts in him";
    player.Wait(1);
    EXPECT_LT(Feet(sailor).y, 0.05f) << "on his feet he stays on the floor";
    EXPECT_EQ(BalloonsOn(sailor.Owner()).size(), 2u);

    // Pressed with the balloon gun still in the hand, ahead of taking the pistol; the name check
    // below proves that the swap worked.
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    player.PlaceAt({9.9f, 0, -11.44f}, 90);
    player.LookAt("Props/Janitor/Pistol1");
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
    ASSERT_TRUE(held && held->Owner().Name() == "Pistol1");
    const SceneObject& head = *sailor.Owner().Find("Body/**/Head");
    // Placed from where the head is now, as he may have shifted since the darts struck him.
    player.PlaceAt(Flat(head.Position()) + Vec3(-2.5f, 0, 0), 90);
    player.LookAt(head);
    player.Wait(0.05f);
    player.LookAt(head);
    player.Press(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(sailor).IsState(ActorStates::Knockout); }, 1)) << "shot down";
    const SceneObject& hips = sailor.GetModule<RagdollModule>()->Bones().front()->RigidBody()->Owner();
    EXPECT_TRUE(player.WaitUntil([&] { return hips.Position().y > 1.3f; }, 3)) << "limp, he rises on them";
    player.LookAt(hips);
    player.Wait(0.1f);
    player.TakePicture("guns_balloons_float_a_downed_guest");

    // Nothing forces him up here, unlike the test that sets Standup itself, so the wait is long
    // enough for the knockout to run out.
    ASSERT_TRUE(player.WaitUntil([&] { return !Machine(sailor).IsState(ActorStates::Knockout); }, 20)) << "he gets up";
    player.Wait(0.2f);
    for (const Ref<Balloon>& balloon : tied) {
        EXPECT_FALSE(balloon->IsConnected());
        EXPECT_TRUE(balloon->IsCanFly()) << "it sails off";
    }
}

// Held up under the hall's ceiling, he is nearer the ground on top of it than the floor: he gets up on the floor.
TEST_P(BalloonGuns, AGuestHeldUpUnderTheHallsCeilingGetsUpOnTheFloorBeneathHim) {
    TakeTheBalloonGun();
    Actor& sailor = Guest("Sailor");
    sailor.MoveableTransform().SetPosition({-4.4f, 0, 3.4f});
    player.PlaceAt({-7.4f, 0, 3.4f}, 90);
    player.Wait(0.3f);
    Machine(sailor).ChangeState(ActorStates::Knockout);
    player.Wait(1);
    const SceneObject& chest = *sailor.Owner().Find("Body/**/Chest");
    // A dart may strike one that is in him already and tie its balloon to that: so many more are fired, to three.
    for (int dart = 0; dart < 5 && BalloonsOn(sailor.Owner()).size() < 3; ++dart) Fire(chest.Position());
    // The loop stops at three tied balloons or after five darts, so two may go astray. It can also
    // end short of three, which is caught here.
    ASSERT_EQ(BalloonsOn(sailor.Owner()).size(), 3u) << "three darts in him";
    const SceneObject& hips = sailor.GetModule<RagdollModule>()->Bones().front()->RigidBody()->Owner();
    ASSERT_TRUE(player.WaitUntil([&] { return hips.Position().y > 3.4f; }, 4)) << "up to the ceiling";
    player.LookAt(hips);
    player.Wait(0.1f);
    player.TakePicture("guns_balloons_hold_a_guest_under_the_ceiling");

    ASSERT_TRUE(player.WaitUntil([&] { return Machine(sailor).IsState(ActorStates::Standup); }, 10)) << "he gets up";
    player.Wait(0.7f);
    EXPECT_NEAR(Feet(sailor).y, 0, 0.05f) << "on the hall's floor, not on top of its ceiling";
    EXPECT_LT(FlatDistance(Feet(sailor), hips.Position()), 1) << "beneath where he hung";
    // The head is measured apart from the feet: a body still hanging near the ceiling would fail
    // here even if the feet read as on the floor.
    EXPECT_LT(sailor.Owner().Find("Body/**/Head")->Position().y, 2.5f);
    player.LookAt(Feet(sailor) + Vector::Up * 0.9f);
    player.Wait(0.1f);
    player.TakePicture("guns_balloons_let_a_guest_down_from_the_ceiling");
}

TEST_P(BalloonGuns, BalloonsOnABoxChainAndPopAndTheLastToGoGivesItsOwnSpinBackWhileTiedDartsAreLeftAlone) {
    TakeTheBalloonGun();
    SceneObject& carton = Player::Find("Props/Janitor/Carton1");
    const Ref<RigidBody> body = carton.GetComponent<RigidBody>();
    // Has to be read before the first dart, because a tied balloon changes the drag to 3.
    const float own = body->AngularDrag();
    player.PlaceAt(Flat(carton.Position()) + Vec3(-2.2f, 0, 0), 90);
    player.Wait(0.3f);
    // The carton's position is read afresh for the second shot, as the first balloon may already
    // have begun to lift it.
    Fire(carton.Position() + Vec3(0, 0.1f, 0));
    Fire(carton.Position() + Vec3(0, 0.2f, 0));
    ASSERT_TRUE(player.WaitUntil([&] { return BalloonsOn(carton).size() == 2; }, 1));
    EXPECT_EQ(body->AngularDrag(), 3) << "damped while held";

    // Up against the ceiling, a third dart at one of the balloons ties its own to it, and both stay tied.
    player.Wait(2.5f);
    const Ref<Balloon> lower = BalloonsOn(carton).front();
    Fire(lower->Owner().Find("Middle")->Position());
    // Asks for balloons tied to the balloon itself. The third one hangs there and not on the
    // carton, so the carton's own count stays at two.
    const std::vector<Ref<Balloon>> chained = BalloonsOn(lower->Owner());
    ASSERT_EQ(chained.size(), 1u) << "a balloon on a balloon";
    EXPECT_EQ(BalloonsOn(carton).size(), 2u);

    // Its dart waits below the club, where lost things are caught and sent back; it is not, while tied.
    std::vector<Ref<BalloonBullet>> parked;
    // Three darts were fired and all three tied a balloon, two to the carton and one to a balloon,
    // so three must be parked.
    for (const Ref<BalloonBullet>& dart : FindComponents<BalloonBullet>())
        if (dart->IsParked()) parked.push_back(dart);
    ASSERT_EQ(parked.size(), 3u);
    player.Wait(1);
    for (const Ref<BalloonBullet>& dart : parked) {
        EXPECT_TRUE(dart->Owner().IsActive()) << "not taken back while its balloon is tied";
        EXPECT_LT(dart->Owner().Position().y, -10);
    }

    // The pistol pops them one by one; the balloon on the first sails off.
    std::vector<Ref<Balloon>> tied = BalloonsOn(carton);
    // The search may list the two either way round. If it gives the other one first, they change
    // places, so that tied[0] is the balloon carrying the third and is popped first.
    if (tied[1] == lower) std::swap(tied[0], tied[1]);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    player.PlaceAt({9.9f, 0, -11.44f}, 90);
    player.LookAt("Props/Janitor/Pistol1");
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
    ASSERT_TRUE(held && held->Owner().Name() == "Pistol1");
    // Looks at the object instead of a fixed point, and again right before the press, because a
    // balloon may drift in between.
    const auto shoot = [&](const Balloon& balloon) {
        const SceneObject& middle = *balloon.Owner().Find("Middle");
        player.LookAt(middle);
        player.Wait(0.02f);
        player.LookAt(middle);
        player.Press(Verb::Use);
        player.Wait(0.4f);
    };
    shoot(*tied[0]);
    EXPECT_FALSE(tied[0]->Owner().IsActive()) << "popped";
    EXPECT_FALSE(chained.front()->IsConnected());
    EXPECT_TRUE(chained.front()->IsCanFly()) << "the balloon tied to it sails off";
    EXPECT_TRUE(tied[1]->IsConnected());
    EXPECT_EQ(body->AngularDrag(), 3) << "the other still holds it";
    player.TakePicture("guns_balloon_popped");
    shoot(*tied[1]);
    EXPECT_FALSE(tied[1]->Owner().IsActive()) << "popped";
    // The second balloon was tied while the drag already read 3. Had it noted that value as the
    // one to give back, the carton would be left at 3 here.
    EXPECT_EQ(body->AngularDrag(), own) << "its own, not the first balloon's";
    player.Wait(0.5f);
    for (const Ref<BalloonBullet>& dart : parked) {
        // The third balloon was not popped but sailed off, so its dart is left out; the two darts
        // whose balloons burst must be gone.
        if (dart->Balloon() == chained.front()) continue;
        EXPECT_FALSE(dart->Owner().IsActive()) << "gone with its balloon";
    }
}

}  // namespace
}  // namespace fernwick::test
