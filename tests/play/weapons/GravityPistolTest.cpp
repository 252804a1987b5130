#include <functional>

#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/LineRenderer.h"
#include "game/grab/pickups/Pickup.h"
#include "game/props/breakables/Breakable.h"
#include "game/shop/tools/ToolItem.h"
#include "game/visuals/outline/OutlineRenderer.h"
#include "game/weapons/gravity/GravityPistol.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/support/Taking.h"

namespace fernwick::test {
namespace {

/// The gravity pistol from its case in the janitor's room.
class GravityPistols : public testing::WithParamInterface<std::tuple<InputMode, Crowd>>, public PlayTest {
protected:
    GravityPistols() : PlayTest(std::get<0>(GetParam()), std::get<1>(GetParam())) {}

    void TakeThePistol() {
        const Ref<SceneObject> taken = TakeFromItsCase(player, "Cases/FullClean/Reward");
        ASSERT_TRUE(taken);
        pistol = taken->GetComponent<GravityPistol>();
    }

    /// Stands at `at`, facing `heading`, and aims at `aim`, long enough for the pistol to pick its target.
    void AimFrom(Vec3 at, float heading, Vec3 aim) {
        player.PlaceAt(at, heading);
        player.LookAt(aim);
        player.Wait(0.3f);
    }

    /// Pulls the trigger and keeps it down until the lift has taken.
    void PullAndHold(float seconds) {
        player.Hold(Verb::Hit);
        player.Wait(seconds);
    }

    /// After a lift has ended, the lager on the janitor's shelf is the next one the pistol takes.
    void TakesTheLagerNext() {
        SceneObject& beer = Player::Find("Props/Janitor/Lager1");
        AimFrom({9.0f, 0, -9.4f}, 0, beer.Position() + Vec3(0, 0.08f, 0));
        PullAndHold(0.2f);
        EXPECT_TRUE(pistol->IsLifting());
        EXPECT_EQ(pistol->GrabbedPickup().Get(), beer.GetComponent<Pickup>().Get()) << "the next one is taken";
        player.Release(Verb::Hit);
    }

    /// Aims twice over, for a guest sways between the frames, then takes him.
    void TakeAGuest(const std::function<void()>& aim) {
        for (int time = 0; time < 2; ++time) {
            aim();
            player.Wait(0.1f);
        }
        PullAndHold(0.1f);
    }

    Ref<GravityPistol> pistol;
};

class GravityPistolsOnProps : public GravityPistols {};
INSTANTIATE_TEST_SUITE_P(, GravityPistolsOnProps,
                         testing::Values(std::tuple(InputMode::Touch, Crowd::Away),
                                         std::tuple(InputMode::KeyboardAndMouse, Crowd::Away)));

TEST_P(GravityPistolsOnProps, ItOutlinesABottleLiftsItAtItsDistanceWithTheAimAndDropsItGently) {
    TakeThePistol();
    SceneObject& bottle = Player::Find("Props/Janitor/Beer1");
    const Ref<Pickup> pickup = bottle.GetComponent<Pickup>();
    AimFrom({7.7f, 0, -10.1f}, 270, bottle.Position() + Vec3(0, 0.08f, 0));
    ASSERT_EQ(pistol->Nearest().Get(), &bottle) << "the bottle is its target";
    EXPECT_TRUE(pickup->Outlinable()->IsActive()) << "outlined";
    EXPECT_TRUE(pistol->Line()->IsEnabled()) << "a line to it";
    player.TakePicture("gadgets_gravity_target");

    const Vec3 eye = player.EyePosition();
    const float far = Distance(eye, bottle.Position());
    PullAndHold(0.2f);
    ASSERT_TRUE(pistol->IsLifting());
    EXPECT_EQ(pistol->GrabbedPickup().Get(), pickup.Get());
    EXPECT_TRUE(pickup->CheckIsGrabbed()) << "it counts as held";
    // Raise the aim: it follows, as far from the eye as it was taken.
    player.LookAt(eye + Normalized(bottle.Position() - eye) * far + Vec3(0, 0.8f, 0));
    player.Wait(1.2f);
    const Vec3 eyeNow = player.EyePosition();
    EXPECT_NEAR(Distance(eyeNow, bottle.Position()), far, 0.15f);
    EXPECT_GT(bottle.Position().y, 1.1f) << "floated up with the aim";
    player.TakePicture("gadgets_gravity_lifted");

    // Still in the air, let go: it is sent down gently rather than dropped dead.
    player.Wait(0.5f);
    player.Release(Verb::Hit);
    player.Wait(0.02f);
    EXPECT_FALSE(pistol->IsLifting());
    EXPECT_FALSE(pickup->CheckIsGrabbed());
    const Vec3 falling = pickup->RigidbodyRoot()->Velocity();
    EXPECT_LT(falling.y, -0.25f);
    EXPECT_GT(falling.y, -0.9f);
    EXPECT_FALSE(pistol->Line()->IsEnabled() && pistol->IsLifting());
}

TEST_P(GravityPistolsOnProps, ALiftedBottleThatBreaksIsLetGoAndTheNextTargetIsTaken) {
    TakeThePistol();
    SceneObject& bottle = Player::Find("Props/Janitor/Wine1");
    AimFrom({7.7f, 0, -10.2f}, 270, bottle.Position() + Vec3(0, 0.1f, 0));
    PullAndHold(0.2f);
    ASSERT_TRUE(pistol->IsLifting());
    // Swung hard up to the ceiling and down onto the floor, it breaks.
    ASSERT_TRUE(bottle.GetComponentInParent<Breakable>());
    for (int i = 0; i < 20 && pistol->IsLifting(); ++i) {
        player.LookAt(player.EyePosition() + Vec3(-1, 3, 0));
        player.Wait(0.4f);
        player.LookAt(player.EyePosition() + Vec3(-1, -3, 0));
        player.Wait(0.4f);
    }
    EXPECT_FALSE(pistol->IsLifting()) << "let go as it broke";
    EXPECT_FALSE(pistol->GrabbedPickup());
    player.Release(Verb::Hit);
    // And it goes on working.
    TakesTheLagerNext();
}

// A lifted thing can go without breaking: eaten, put back in its pool or taken out of the evening. The pistol lets go
// of it all the same, hum and hold, and takes the next.
TEST_P(GravityPistolsOnProps, ALiftedBottleThatIsGoneEndsTheLiftAndTheNextTargetIsTaken) {
    TakeThePistol();
    SceneObject& bottle = Player::Find("Props/Janitor/Beer1");
    AimFrom({7.7f, 0, -10.1f}, 270, bottle.Position() + Vec3(0, 0.08f, 0));
    PullAndHold(0.2f);
    ASSERT_TRUE(pistol->IsLifting());
    const auto humming = [] { return !Audio::Playing(AudioEventId::Of("sounds/gadgets#gravity_hold")).empty(); };
    EXPECT_TRUE(humming());
    bottle.Destroy();
    player.Wait(0.1f);
    EXPECT_FALSE(pistol->IsLifting()) << "nothing is lifted";
    EXPECT_FALSE(humming()) << "and its hum has stopped";
    player.Release(Verb::Hit);
    TakesTheLagerNext();
}

TEST_P(GravityPistolsOnProps, ACarriedConeMetByAWallIsHeldAgainstItNotPulledIntoIt) {
    TakeThePistol();
    SceneObject& cone = Player::Find("Props/Janitor/Cone1");
    AimFrom({4.95f, 0, -10.7f}, 0, cone.Position() + Vec3(0, 0.2f, 0));
    ASSERT_EQ(pistol->Nearest().Get(), &cone);
    PullAndHold(0.2f);
    ASSERT_TRUE(pistol->IsLifting());
    // Held a metre ahead, up to the north wall west of the door and along it: beyond it lies the hall's lounge.
    player.LookAt(player.EyePosition() + Vec3(0, 0, 1));
    player.Wait(0.5f);
    constexpr float WallFace = -8.1f;
    float holdFurthest = -Infinity, coneFurthest = -Infinity;
    const auto watch = [&] {
        holdFurthest = Max(holdFurthest, pistol->HoldPoint()->Position().z);
        coneFurthest = Max(coneFurthest, cone.GetComponent<Collider>()->WorldBounds().Max().z);
        return false;
    };
    EXPECT_TRUE(player.WalkTo({4.95f, 0, -8.7f}, 0.2f));
    (void)player.WaitUntil(watch, 1);
    for (int frame = 0; frame < 40; ++frame) {
        player.Turn({-1.5f, 0});
        (void)player.WaitUntil(watch, 0.02f);
    }
    player.TakePicture("gadgets_gravity_wall");
    EXPECT_TRUE(pistol->IsLifting()) << "still held";
    EXPECT_LE(holdFurthest, WallFace + 0.01f) << "the hold went into the wall";
    EXPECT_LT(coneFurthest, WallFace + 0.05f) << "pressed into the wall";
    player.Release(Verb::Hit);
    EXPECT_TRUE(player.WaitUntil([&] { return cone.GetComponent<Pickup>()->RigidbodyRoot()->IsSleeping(); }, 3));
    EXPECT_LT(cone.Position().z, WallFace) << "let go, it drops in the room";
}

// The nunchaku's second stick swings on its chain as a body of its own: aimed at, it stands for the whole nunchaku,
// which is outlined, taken and carried by both sticks.
TEST_P(GravityPistolsOnProps, ItTakesTheNunchakuByItsSwingingStick) {
    TakeThePistol();
    SceneObject& nunchaku = Player::Find("Props/Games/Nunchaku1");
    const Ref<Pickup> pickup = nunchaku.GetComponent<Pickup>();
    const SceneObject& stick = *nunchaku.Find("StickB");
    const Vec3 middle = stick.GetComponent<Collider>()->WorldBounds().center;
    AimFrom(middle + Vec3(0.3f, 0, 1.2f), 180, middle);
    ASSERT_EQ(pistol->Nearest().Get(), &nunchaku)
        << "aimed at its swinging stick, the target is " << (pistol->Nearest() ? pistol->Nearest()->Path() : "nothing");
    EXPECT_TRUE(pickup->Outlinable()->IsActive()) << "outlined";
    player.TakePicture("gadgets_gravity_nunchaku_target");

    PullAndHold(0.2f);
    ASSERT_TRUE(pistol->IsLifting());
    EXPECT_EQ(pistol->GrabbedPickup().Get(), pickup.Get());
    player.LookAt(player.EyePosition() + Normalized(middle - player.EyePosition()) + Vec3(0, 0.6f, 0));
    player.Wait(1);
    EXPECT_GT(nunchaku.Position().y, 1.0f) << "lifted";
    EXPECT_GT(stick.Position().y, 0.8f) << "with its second stick hanging from it";
    player.TakePicture("gadgets_gravity_nunchaku_lifted");
    player.Release(Verb::Hit);
}

// The tools on show in the shop are not for taking: the shop hands out a tool of their kind once it is paid for. The
// pistol leaves them on their pegs, behind their panes or not.
TEST_P(GravityPistolsOnProps, ItLeavesTheShopsToolsOnShow) {
    TakeThePistol();
    // The plunger's was bought on another night: its pane is gone.
    Player::Find("Shop/Plunger").GetComponent<ToolItem>()->Unlock();
    for (const char* slot : {"Shop/Sponge", "Shop/Plunger"}) {
        SCOPED_TRACE(slot);
        SceneObject& tool = Player::Find(std::string(slot) + "/Tool");
        const Vec3 shown = tool.Position();
        AimFrom(WithY(shown, 0) + Vec3(0, 0, 1.3f), 180, shown);
        EXPECT_FALSE(pistol->Nearest()) << "the target is " << (pistol->Nearest() ? pistol->Nearest()->Path() : "");
        EXPECT_FALSE(tool.GetComponent<Pickup>()->Outlinable()->IsActive()) << "outlined";
        EXPECT_FALSE(pistol->Line()->IsEnabled()) << "a line to it";
        player.TakePicture(fmt::format("gadgets_gravity_shop_{}", tool.Parent()->Name()));
        PullAndHold(0.2f);
        EXPECT_FALSE(pistol->IsLifting());
        player.LookAt(player.EyePosition() + Vec3(0, 0.5f, 1));
        player.Wait(0.5f);
        player.Release(Verb::Hit);
        EXPECT_LT(Distance(tool.Position(), shown), 0.02f) << "taken off its peg";
    }
}

class GravityPistolsOnGuests : public GravityPistols {};
INSTANTIATE_TEST_SUITE_P(, GravityPistolsOnGuests, testing::Values(std::tuple(InputMode::Touch, Crowd::In)));

TEST_P(GravityPistolsOnGuests, TakingAGuestByTheChestBringsHimDownAndCarriesHim) {
    TakeThePistol();
    Actor& walt = Guest("Walt");
    const SceneObject& chest = *walt.Owner().Find("**/SpineBody");
    player.PlaceAt(Feet(walt) + Vec3(-1.6f, 0, 0), 90);
    TakeAGuest([&] { player.LookAt(chest.Position() + Vec3(0, 0.2f, 0)); });
    ASSERT_TRUE(pistol->IsLifting());
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(walt).IsState(ActorStates::Knockout); }, 0.3f)) << "down he goes";
    player.LookAt(chest.Position() + Vec3(0, 0.8f, 0));
    player.Wait(0.6f);
    player.TakePicture("gadgets_gravity_guest");
    player.Release(Verb::Hit);
    player.Wait(0.1f);
    EXPECT_FALSE(pistol->IsLifting());
}

// Taken by an arm, the guest goes down and hangs from it: the pistol holds that arm, not his chest.
TEST_P(GravityPistolsOnGuests, TakingAGuestByTheArmBringsHimDownAndCarriesHimByIt) {
    TakeThePistol();
    Actor& walt = Guest("Walt");
    player.PlaceAt(Feet(walt) + Vec3(-1.6f, 0, 0), 90);
    player.Wait(0.1f);
    // The arm on the player's side of him.
    const auto away = [&](std::string_view bone) {
        return Distance(walt.Owner().Find(bone)->Position(), player.EyePosition());
    };
    const SceneObject& arm = *walt.Owner().Find(
        away("**/RightUpperArmBody") < away("**/LeftUpperArmBody") ? "**/RightUpperArmBody" : "**/LeftUpperArmBody");
    TakeAGuest([&] { player.LookAt(arm); });
    ASSERT_TRUE(pistol->IsLifting());
    const SceneObject* taken = pistol->GrabbedPickup() ? &pistol->GrabbedPickup()->Owner() : nullptr;
    EXPECT_EQ(taken, &arm) << (taken ? taken->Path() : "nothing");
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(walt).IsState(ActorStates::Knockout); }, 0.3f)) << "down he goes";
    player.LookAt(arm.Position() + Vec3(0, 0.6f, 0));
    player.Wait(0.6f);
    EXPECT_LT(Distance(arm.Position(), pistol->HoldPoint()->Position()), 0.15f) << "he hangs from it";
    player.TakePicture("gadgets_gravity_guest_by_the_arm");
    player.Release(Verb::Hit);
    player.Wait(0.1f);
    EXPECT_FALSE(pistol->IsLifting());
}

// The barman works with a bottle in his hand that is only for show: taken at his work, he hangs from the pistol over
// his own spot behind the bar, rather than being flung over the counter as his hand goes limp round it.
TEST_P(GravityPistolsOnGuests, TheBarmanTakenAtHisWorkHangsWhereHeStood) {
    TakeThePistol();
    Actor& barman = Guest("Barman");
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(barman).IsState(ActorStates::BarmenIdle); }, 5));
    ASSERT_TRUE(barman.Owner().Find("**/RightHold/Bottle")->IsActive()) << "at work, bottle in hand";
    const Vec3 stood = Feet(barman);
    const SceneObject& chest = *barman.Owner().Find("**/SpineBody");
    player.PlaceAt(stood + Vec3(0, 0, -1.3f), 0);
    player.LookAt(chest.Position() + Vec3(0, 0.1f, 0));
    player.Wait(0.1f);
    player.LookAt(chest.Position() + Vec3(0, 0.1f, 0));
    PullAndHold(0.1f);
    ASSERT_TRUE(pistol->IsLifting());
    ASSERT_TRUE(Machine(barman).IsState(ActorStates::Knockout));
    float farthest = 0, highest = 0;
    (void)player.WaitUntil(
        [&] {
            farthest = Max(farthest, FlatDistance(chest.Position(), stood));
            highest = Max(highest, chest.Position().y);
            return false;
        },
        1);
    player.TakePicture("gadgets_gravity_barman");
    EXPECT_LT(farthest, 0.6f) << "flung from his place";
    EXPECT_LT(highest, 1.6f) << "flung up";
    EXPECT_TRUE(pistol->IsLifting());
    player.Release(Verb::Hit);
}

}  // namespace
}  // namespace fernwick::test
