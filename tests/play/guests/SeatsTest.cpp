#include "engine/navigation/Navigation.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/view/BlackScreen.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/player/finder/ItemFinderService.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The club as it opens, with its crowd: people on the sofas, on the phone and with an ice cream.
class Seats : public PlayTest {
protected:
    Seats() : PlayTest(InputMode::Touch, Crowd::In) {}

    static bool Is(const Actor& actor, ActorStates state) { return Machine(actor).IsState(state); }
    static bool IsSeated(const Actor& actor) { return actor.GetTemp<bool>(ActorTempValues::IsSeated); }
    /// Settled on the seat: sitting on, or at the meal that some begin as soon as they sit.
    static bool SitsAtTable(const Actor& actor) {
        return IsSeated(actor) && (Is(actor, ActorStates::IdleSitting) || Is(actor, ActorStates::IdleEaterSit));
    }
    static SceneObject& HeadOf(const Actor& actor) { return *actor.GetModule<BodyReferencesModule>()->HeadPoint(); }

    /// Stands before the guest, facing it, at arm's length.
    void StepUpTo(const Actor& guest, float distance = 0.75f) {
        const Vec3 head = HeadOf(guest).Position();
        const Vec3 facing = Flat(guest.MoveableTransform().Forward());
        player.PlaceAt(Flat(head) + facing * distance);
        player.LookAt(head);
        player.Wait(0.2f);
    }

    /// Throws a bottle in the guest's face from across its table, and returns the way from the player to the guest.
    Vec3 ThrowABottleAt(const Actor& guest) {
        StepUpTo(guest, 1.2f);
        const Vec3 towards = Normalized(Flat(HeadOf(guest).Position() - player.Position()));
        const Vec3 at = Flat(player.Position()) + towards * 0.4f + Vector::Up * 0.05f;
        Spawn(fmt::format(R"({{"prefab": "prefabs/props/bottles#beer", "position": [{}, {}, {}]}})", at.x, at.y, at.z));
        player.LookAt(at);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        player.LookAt(HeadOf(guest));
        player.Press(Verb::Throw);
        return towards;
    }
};

TEST_F(Seats, AGuestSitsDownOnASofaWatchesThePlayerGetsUpWhenPunchedAndSitsDownAgain) {
    Actor& rex = Guest("Rex");
    // Rex's booth is within reach of the guard at the door, who would join the fight and, with the player never hitting
    // back, knock the player out before Rex has sat down again.
    Guest("Guard").Owner().SetActive(false);
    const Ref<SceneObject> seat = Player::Find("Actors/Places/Seat03");
    ASSERT_TRUE(player.WaitUntil([&] { return Is(rex, ActorStates::SitdownSideToSofa); }, 1));
    ASSERT_TRUE(player.WaitUntil([&] { return SitsAtTable(rex); }, 10));
    // He sits on without his meal, as he does once it is over.
    if (Is(rex, ActorStates::IdleEaterSit)) Machine(rex).ChangeState(ActorStates::IdleSitting);
    EXPECT_TRUE(IsSeated(rex));
    EXPECT_EQ(Get<ActorWorldPoints>().HeldPoint(rex), seat);
    EXPECT_LT(Distance(Feet(rex), seat->Find("End")->Position()), 0.02f);
    EXPECT_LT(Angle(rex.MoveableTransform().Rotation(), seat->Rotation()), 1);

    // The player sits down at the next table; the guest turns its head to watch.
    player.PlaceAt({2.9f, 0, -4.9f}, 180);
    player.LookAt(HeadOf(rex));
    const auto watches = [&] {
        const Ref<EyeTarget> target = rex.GetModule<AttentionModule>()->CurrentTarget();
        return target && target->EyeTargetType() == EyeTargetType::Player;
    };
    EXPECT_TRUE(player.WaitUntil(watches, 8));
    EXPECT_TRUE(rex.GetModule<AnimatorModule>()->IsState(NameHash("SitIdle")));
    Player::TakePicture("seated_guest_watches");

    // Punched twice, it gets up off the sofa onto the spot before it, and squares up to the player.
    for (int punch = 0; punch < 2; ++punch) {
        StepUpTo(rex);
        player.Press(Verb::Hit);
        player.Wait(0.5f);
    }
    ASSERT_TRUE(player.WaitUntil([&] { return !IsSeated(rex); }, 5));
    EXPECT_LT(FlatDistance(Feet(rex), seat->Position()), 0.1f);
    EXPECT_TRUE(player.WaitUntil([&] { return Is(rex, ActorStates::ActorFight); }, 3));
    Player::TakePicture("seated_guest_gets_up");

    // The player backs off; once the guest has given up, it finds a sofa again.
    player.PlaceAt({0, 0, -1}, 0);
    ASSERT_TRUE(player.WaitUntil([&] { return !Is(rex, ActorStates::ActorFight); }, 30));
    ASSERT_TRUE(player.WaitUntil([&] { return SitsAtTable(rex); }, 40));
    EXPECT_TRUE(Get<ActorWorldPoints>().HeldPoint(rex));
}

TEST_F(Seats, SeatedGuestsPutTheirFeetDownBeforeTheSofaNotThroughItsFront) {
    // The front of the booth's base stands 0.41 m ahead of a seated body's root, up to the cushion at 0.34 m. A shin's
    // bone runs down its middle, so the bone keeps a little further out than that.
    constexpr float BoothFront = 0.41f;
    constexpr float BaseTop = 0.34f;
    ASSERT_TRUE(player.WaitUntil([&] { return SitsAtTable(Guest("Rex")); }, 12));
    player.Wait(1);

    int seated = 0;
    for (const Ref<Actor>& actor : Get<ActorsContainer>().Actors()) {
        if (!SitsAtTable(*actor)) continue;
        ++seated;
        const SceneObject& root = actor->MoveableTransform();
        const auto ahead = [&](Vec3 point) { return Dot(point - root.Position(), Flat(root.Forward())); };
        for (const char* side : {"Left", "Right"}) {
            const Vec3 knee = actor->Owner().Find(fmt::format("**/{}LowerLeg", side))->Position();
            const Vec3 ankle = actor->Owner().Find(fmt::format("**/{}Foot", side))->Position();
            // Where the shin passes the top of the base, and the ankle below it.
            const float along = Clamp((knee.y - BaseTop) / Max(knee.y - ankle.y, 0.01f), 0, 1);
            EXPECT_GT(ahead(Lerp(knee, ankle, along)), BoothFront + 0.02f) << actor->Owner().Name() << ' ' << side;
            EXPECT_GT(ahead(ankle), BoothFront + 0.05f) << actor->Owner().Name() << ' ' << side;
        }
    }
    EXPECT_GE(seated, 3);
    // From beside the booth's table, along the row of shins.
    player.PlaceAt({-5.2f, 0, -6.4f}, 250);
    player.LookAt(Guest("Granny").MoveableTransform().Position() + Vector::Forward * 0.5f + Vector::Up * 0.3f);
    player.Wait(0.1f);
    Player::TakePicture("seated_feet_before_the_sofa");
}

TEST_F(Seats, AGuestKnockedOutOnASofaGetsUpOnTheFloorAndWalksOn) {
    Actor& rex = Guest("Rex");
    Guest("Guard").Owner().SetActive(false);
    ASSERT_TRUE(player.WaitUntil([&] { return SitsAtTable(rex); }, 12));

    // A bottle in the face from across the table; the guest slumps where it sat, its head hanging.
    const SceneObject& spine = *rex.Owner().Find("Ragdoll/SpineBody");
    const SceneObject& head = *rex.Owner().Find("Ragdoll/HeadBody");
    ThrowABottleAt(rex);
    ASSERT_TRUE(player.WaitUntil([&] { return Is(rex, ActorStates::Knockout); }, 2));
    player.Wait(1.5f);
    const SceneObject& hips = *rex.Owner().Find("**/Hips");
    EXPECT_GT(hips.Position().y, 0.3f) << "lying on the seat";
    EXPECT_GT(Angle(head.Up(), spine.Up()), 30) << "the head has dropped";
    EXPECT_GT(Feet(rex).y, 0.1f) << "the body rides up with the hips";
    player.LookAt(hips);
    Player::TakePicture("knocked_out_on_the_sofa");

    ASSERT_TRUE(player.WaitUntil([&] { return Is(rex, ActorStates::Standup); }, 10));
    ASSERT_TRUE(player.WaitUntil([&] { return !Is(rex, ActorStates::Standup); }, 3));
    // Up again, it stands on the walkable floor, not on the cushion it lay on.
    EXPECT_NEAR(Feet(rex).y, 0, 0.03f);
    const std::optional<NavPoint> ground = Navigation::Nearest(Feet(rex), {.maxDistance = 1});
    ASSERT_TRUE(ground);
    EXPECT_LT(Distance(ground->position, Feet(rex)), 0.05f);
    // Seen from a step back, feet on the floor before the sofa.
    player.PlaceAt(Flat(Feet(rex)) + Flat(Player::Find("Actors/Places/Seat03").Forward()) * 2.2f);
    player.LookAt(Feet(rex) + Vector::Up * 0.7f);
    player.Wait(0.1f);
    Player::TakePicture("up_again_off_the_sofa");

    // And it walks on from there, on the floor.
    const Vec3 upAt = Feet(rex);
    player.PlaceAt({0, 0, -1}, 0);
    EXPECT_TRUE(player.WaitUntil([&] { return FlatDistance(Feet(rex), upAt) > 1; }, 30));
    EXPECT_NEAR(Feet(rex).y, 0, 0.03f);
}

TEST_F(Seats, AGuestKnockedOutOnASofaIsTakenOffItAndCarriedAwayWithoutHarmToThePlayer) {
    Actor& rex = Guest("Rex");
    ASSERT_TRUE(player.WaitUntil([&] { return SitsAtTable(rex); }, 12));
    const HealthContainer& health = *player.Body().GetComponent<HealthContainer>();
    const BlackScreen& black = *player.Body().Find("Head/Camera/BlackScreen")->GetComponent<BlackScreen>();
    ActorCarryService& carry = Get<ActorCarryService>();

    // A bottle in the face from across the table, and the guest slumps on the cushion.
    const Vec3 towards = ThrowABottleAt(rex);
    ASSERT_TRUE(player.WaitUntil([&] { return Is(rex, ActorStates::Knockout); }, 2));
    player.Wait(1.5f);

    // Taken by the hips from before the sofa: the player stays where it stood, awake and unhurt, and the body
    // comes along as the player backs away across the room.
    SceneObject& hips = *rex.Owner().Find("Ragdoll/HipsBody");
    player.PlaceAt(Flat(hips.Position()) - towards * 0.9f);
    const Vec3 stood = player.Position();
    player.LookAt(hips);
    player.Wait(0.2f);
    Player::TakePicture("seated_knocked_out_before_the_grab");
    player.Press(Verb::Grab);
    ASSERT_TRUE(carry.IsCarrying());
    for (int shot = 0; shot < 4; ++shot) {
        player.Wait(0.25f);
        Player::TakePicture(fmt::format("seated_knocked_out_taken_{}", shot));
        EXPECT_LT(FlatDistance(player.Position(), stood), 0.3f) << "the player is not thrown about, " << shot;
        EXPECT_LT(black.Visibility(), 0.01f) << "nor knocked down, " << shot;
        EXPECT_EQ(health.CurrentHealth(), health.MaxHealth()) << shot;
    }
    ASSERT_TRUE(carry.IsCarrying());
    ASSERT_TRUE(player.WalkTo(Flat(stood - towards * 1.2f), 0.3f));
    player.LookAt(hips);
    player.Wait(0.5f);
    Player::TakePicture("seated_knocked_out_carried_off");
    EXPECT_TRUE(carry.IsCarrying());
    EXPECT_LT(black.Visibility(), 0.01f);
    EXPECT_LT(FlatDistance(hips.Position(), player.Position()), 1.8f) << "the body has come off the sofa";
    EXPECT_EQ(health.CurrentHealth(), health.MaxHealth());
    const float carriedAt = hips.Position().y;
    player.Press(Verb::Grab);
    EXPECT_FALSE(carry.IsCarrying());

    // Let go of, it comes down off the player's hands still knocked out, onto the floor or a chair that stands there.
    player.Wait(1.5f);
    EXPECT_TRUE(Is(rex, ActorStates::Knockout));
    EXPECT_LT(hips.Position().y, carriedAt - 0.6f) << "it has fallen";
}

TEST_F(Seats, APhoneAndAnIceCreamAreHeldInTheHandAndTakingOneStartsAFight) {
    for (const char* name : {"Trixie", "Milo"}) {
        Actor& guest = Guest(name);
        const Ref<SceneObject> item = guest.Owner().Find("**/RightHold/Item");
        ASSERT_TRUE(item) << name;
        const Ref<SocketBase> hand = guest.Owner().Find("Hand")->GetComponent<SocketBase>();
        EXPECT_EQ(hand->SocketablesCount(), 1) << name;
        // Seen from a step away on the side of the hand, on the phone or eating: far enough round that the guest,
        // who does not face the player, passes no remark.
        const Vec3 head = HeadOf(guest).Position();
        player.PlaceAt(Flat(head) + 1.6f * Flat(guest.MoveableTransform().Forward() * 0.34f +
                                                guest.MoveableTransform().Right() * 0.94f));
        player.LookAt(*item);
        player.Wait(1);
        Player::TakePicture(fmt::format("holds_{}", name));
        EXPECT_TRUE(Is(guest, name == std::string_view("Milo") ? ActorStates::IdleIceCream : ActorStates::IdlePhone));
        // Up close, from the side of the hand that holds it, it is the thing in the hand that the player grabs.
        player.PlaceAt(Flat(head) +
                       Flat(guest.MoveableTransform().Forward() * 0.5f + guest.MoveableTransform().Right() * 0.6f));
        player.LookAt(*item);
        player.Wait(0.1f);
        EXPECT_EQ(Get<ItemFinderService>().LookAtObject(), guest.Owner().Find("Hand")) << name;
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([&] { return hand->SocketablesCount() == 0; }, 2)) << name;
        EXPECT_TRUE(player.WaitUntil([&] { return Is(guest, ActorStates::ActorFight); }, 2)) << name;
        player.Wait(0.5f);
        Player::TakePicture(fmt::format("taken_from_{}", name));
        player.Press(Verb::Grab);
        player.PlaceAt({0, 0, 2}, 0);
        player.Wait(14);
    }
}

/// The booths with their sitters, with keys and mouse and by touch.
class SeatedBodies : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    SeatedBodies() : PlayTest(GetParam(), Crowd::In) {}
};

TEST_P(SeatedBodies, AGuestKnockedOutWhereItSatIsFoundWhereverTheLookSweepsDownItsBody) {
    // She sits on the booth by the staff door, where the guard would step into a fight.
    Actor& olga = Guest("Olga");
    Guest("Guard").Owner().SetActive(false);
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            return Machine(olga).IsState(ActorStates::IdleSitting) || Machine(olga).IsState(ActorStates::IdleEaterSit);
        },
        12));
    player.Wait(1);

    // A beer in the face from a few steps before the booth.
    const SceneObject& mouth = *olga.Owner().Find("**/Teeth");
    const Vec3 facing = Flat(olga.MoveableTransform().Forward());
    const Vec3 stand = Flat(mouth.Position()) + facing * 2.5f;
    SceneObject& beer = Spawn(fmt::format(R"({{"prefab": "prefabs/props/bottles#beer", "position": [{}, 0.05, {}]}})",
                                          stand.x + 0.5f * facing.x, stand.z + 0.5f * facing.z));
    player.PlaceAt(stand + facing * 0.2f);
    player.LookAt(beer);
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    player.PlaceAt(stand);
    player.LookAt(mouth.Position());
    player.Wait(0.3f);
    static_cast<void>(player.ThrowAt([&] { return mouth.Position(); }));
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(olga).IsState(ActorStates::Knockout); }, 2));
    player.Wait(1);

    // Up to the booth, the look sweeps down from over her head to her knees: whatever the hand would take there is
    // a part of her, never something that was under her on the seat.
    SceneObject& hips = *olga.Owner().Find("Ragdoll/HipsBody");
    player.PlaceAt(Flat(hips.Position()) + facing * 1.1f);
    const Vec3 top = olga.Owner().Find("Ragdoll/HeadBody")->Position() + Vec3(0, 0.3f, 0) + facing * 0.1f;
    for (float down = 0; down < 1; down += 0.05f) {
        player.LookAt(top - Vec3(0, down, 0));
        const Ref<SceneObject> looked = Get<ItemFinderService>().LookAtObject();
        EXPECT_TRUE(!looked || looked->IsChildOf(olga.Owner())) << looked->Path() << " at " << down << " m down";
    }
    player.LookAt(hips);
    player.Wait(0.1f);
    Player::TakePicture(fmt::format("booth_knocked_out_{}", EnumName(GetParam())));
    player.Press(Verb::Grab);
    EXPECT_TRUE(Get<ActorCarryService>().IsCarrying());
}

PLAY_BOTH_WAYS(SeatedBodies);

}  // namespace
}  // namespace fernwick::test
