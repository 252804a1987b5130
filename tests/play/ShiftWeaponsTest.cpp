#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/grab/pickups/Pickup.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/weapons/balloons/Balloon.h"
#include "game/weapons/bow/Bow.h"
#include "game/weapons/bow/BowArrow.h"
#include "game/weapons/explosives/C4Bomb.h"
#include "game/weapons/explosives/Grenade.h"
#include "game/weapons/fireworks/Firework.h"
#include "game/weapons/fireworks/FireworkTrigger.h"
#include "game/weapons/harpoon/Harpoon.h"
#include "game/weapons/harpoon/HarpoonArrowPreview.h"
#include "game/weapons/suction/SuckPistoll.h"
#include "game/weapons/suction/SuckPistollBullet.h"
#include "play/ShiftSteps.h"
#include "play/support/Playing.h"

namespace fernwick::test {
namespace {

/// Whether a balloon is tied to a bone of the guest.
bool HasABalloonOn(const Actor& guest) {
    return std::ranges::any_of(FindComponents<Balloon>(), [&](const Ref<Balloon>& balloon) {
        return balloon->Owner().IsActive() && balloon->IsConnected() && balloon->ConnectTarget() &&
               balloon->ConnectTarget()->IsChildOf(guest.Owner());
    });
}

/// Another night of the same player, with the guests in: the harpoon and the bow from their cases, the balloon gun and
/// the suction pistol from the janitor's pegboard and the fireworks launcher from the stage, each tried on a guest.
TEST_F(Shift, AnotherNightThePlayerTriesTheHarpoonTheBowTheBalloonsTheSuctionDartAndTheLauncherOnAGuest) {
    OpenALaterNight();
    const HarpoonArrowPreview& spear = Player::Find("Cases/Aquarium/Reward").GetComponent<Harpoon>()->Arrow();
    const Ref<Bow> bow = Player::Find("Cases/Darts/Reward").GetComponent<Bow>();
    const Ref<SuckPistoll> suction = Player::Find("Props/Janitor/SuctionPistol1").GetComponent<SuckPistoll>();
    // The arrow on the bow's string and the last that left it, and how near the suction dart came to its guest's chest.
    Ref<BowArrow> nocked, shot;
    float closest = 100;
    TryEach(player,
            {
                // Close, for the spear falls on its way: from two and a half metres, aimed at the head, it
                // meets him about the neck.
                {.item = "Cases/Aquarium/Reward",
                 .guests = {"Sailor", "Hostess", "Rosa"},
                 .aimAt = "Body/**/Head",
                 .from = {-2.5f, 0, 0},
                 .verb = Verb::Hit,
                 .hold = 0,
                 .done =
                     [&](const Actor& guest) {
                         return spear.State() == TrajectorySimulatedBulletState::Hit &&
                                spear.Owner().IsChildOf(guest.Owner()) && IsDown(guest);
                     },
                 .picture = "shift_60_the_harpoon",
                 .after =
                     [&](Player& player, const Actor& guest) {
                         EXPECT_TRUE(guest.GetTemp<bool>(ActorTempValues::EndlessKnockout))
                             << "down for as long as the line holds";
                         player.Wait(0.6f);
                         player.LookAt(*guest.Owner().Find("Body/Hips"));
                         player.Wait(0.1f);
                         Player::TakePicture("shift_60b_the_harpoon_reels_him_in");
                         // The next shot takes the spear back, and lets him up.
                         player.Press(Verb::Hit);
                         player.Wait(0.1f);
                         EXPECT_EQ(spear.State(), TrajectorySimulatedBulletState::None);
                         EXPECT_FALSE(guest.GetTemp<bool>(ActorTempValues::EndlessKnockout));
                     }},
                // Drawn a full second, and let go.
                {.item = "Cases/Darts/Reward",
                 .guests = {"Hostess", "Walt", "Rosa"},
                 .aimAt = "Body/**/Head",
                 .from = {-4, 0, 0},
                 .verb = Verb::Hit,
                 .hold = 1.1f,
                 .done =
                     [&](const Actor& guest) {
                         if (BowArrow* const on = bow->SetupedArrow())
                             nocked = on;
                         else if (nocked)
                             shot = std::exchange(nocked, {});
                         return shot && shot->IsConnected() && shot->Owner().IsChildOf(guest.Owner()) && IsDown(guest);
                     },
                 .picture = "shift_61_the_bow",
                 .letGo = true,
                 .after =
                     [&](Player& player, const Actor&) {
                         player.Wait(0.5f);
                         player.LookAt(shot->Owner());
                         player.Wait(0.1f);
                         Player::TakePicture("shift_61b_the_arrow_in_him");
                     }},
                {.item = "Props/Janitor/BalloonGun1",
                 .guests = {"Walt", "Iggy", "Rosa"},
                 .aimAt = "Body/**/Chest",
                 .from = {-2.5f, 0, 0},
                 .verb = Verb::Use,
                 .hold = 0,
                 .done = HasABalloonOn,
                 .picture = "shift_62_the_balloon_gun"},
                // The dart sticks to walls and furniture, not to a guest, and deals him no blow: it comes to
                // rest beyond him, and the next press calls it home.
                {.item = "Props/Janitor/SuctionPistol1",
                 .guests = {"Kev", "Hank", "Iggy"},
                 .aimAt = "Body/**/Chest",
                 .from = {-2, 0, 0},
                 .verb = Verb::Use,
                 .hold = 0,
                 .done =
                     [&](const Actor& guest) {
                         const SuckPistollBullet& dart = *suction->Bullet();
                         if (suction->IsLoaded()) {
                             closest = 100;
                             return false;
                         }
                         closest = std::min(closest, Distance(dart.Owner().Position(),
                                                              guest.Owner().Find("Body/**/Chest")->Position()));
                         const bool landed = dart.IsConnected() || Length(dart.Rigidbody()->Velocity()) < 0.3f;
                         return landed && closest < 1;
                     },
                 .picture = "shift_63_the_suction_pistol",
                 .after =
                     [&](Player& player, const Actor& guest) {
                         EXPECT_FALSE(IsDown(guest)) << "no blow";
                         // Called home, it flies back into the barrel.
                         const float far = Distance(suction->Bullet()->Owner().Position(), player.EyePosition());
                         player.Press(Verb::Use);
                         EXPECT_TRUE(player.WaitUntil([&] { return suction->IsLoaded(); }, far + 1)) << "home";
                     }},
                {.item = "Props/Hall/FireworksPack1",
                 .guests = {"Lawyer", "Sailor", "Hank"},
                 .aimAt = "Body/**/Spine",
                 .from = {-5, 0, 0},
                 .verb = Verb::Hit,
                 .hold = 3,
                 .done = IsDown,
                 .picture = "shift_64_the_fireworks_launcher",
                 .takeAt = {-3, 0, 3.85f},
                 .takeHeading = 0},
            });
}

/// Stands `from` off the first of these guests who is up and in sight, at his feet, and looks at them: that guest, or
/// none.
Ref<Actor> LookAtTheFeetOf(Player& player, std::initializer_list<const char*> names, Vec3 from) {
    for (const char* name : names) {
        Actor& guest = Guest(name);
        if (IsDown(guest)) continue;
        const std::optional<Vec3> stand = StandOff(guest, guest.Owner().Find("Body/Hips")->Position(), from);
        if (!stand) continue;
        const Vec3 to = Flat(Feet(guest)) - *stand;
        player.PlaceAt(*stand, std::atan2(to.x, to.z) * RadToDeg);
        player.Wait(0.3f);
        player.LookAt(Feet(guest));
        return &guest;
    }
    return {};
}

/// The guest of the crowd who stands nearest that point.
Ref<Actor> NearestGuest(Vec3 point) {
    Ref<Actor> nearest;
    for (const SceneObject* each : Player::Find("Actors/Crowd/Guests").Children()) {
        const Ref<Actor> guest = each->GetComponent<Actor>();
        if (guest && each->IsActive() && (!nearest || Distance(Feet(*guest), point) < Distance(Feet(*nearest), point)))
            nearest = guest;
    }
    return nearest;
}

/// Watches a lobbed thing until it blows, and gives where it was then.
std::optional<Vec3> WatchUntilItBlows(Player& player, const SceneObject& thing, const std::function<bool()>& blown,
                                      float seconds) {
    Vec3 last = thing.Position();
    const bool blew = player.TrackUntil([&] { return thing.Position(); },
                                        [&] {
                                            if (blown()) return true;
                                            last = thing.Position();
                                            return false;
                                        },
                                        seconds);
    return blew ? std::optional(last) : std::nullopt;
}

/// And the things that go bang, each lobbed at a guest of the evening: the grenade from the bowling's case and the bomb
/// from the workbench.
TEST_F(Shift, AnotherNightThePlayerLobsTheGrenadeAndTheBombAtGuests) {
    OpenALaterNight();
    // Nothing of the player's own blasts reaches him.
    int hurt = 0;
    Get<HealthContainer>().OnDamageTake.Add([&](float) { ++hurt; });
    // The evening's toughs carry pistols, and draw on the player when he sets off a blast near them: ten of their
    // shots end his night, and the club opens anew. They are out for the night.
    for (const char* tough : {"Stella", "Howard", "Hank", "Perry", "Olga"}) Guest(tough).Owner().SetActive(false);

    // The grenade, its pin pulled by the tap, lobbed from six metres off at a guest's feet: five seconds after it
    // leaves the hand it blows, and downs the guests round it.
    const Ref<SceneObject> grenadeItem = TakeFromItsCase(player, "Cases/Bowling/Reward");
    ASSERT_TRUE(grenadeItem) << "the grenade in the hand";
    const Ref<Grenade> grenade = grenadeItem->GetComponent<Grenade>();
    ASSERT_TRUE(LookAtTheFeetOf(player, {"Walt", "Lawyer", "Kev", "Iggy"}, {-6, 0, 0})) << "a guest to lob it at";
    player.Press(Verb::Hit);
    EXPECT_TRUE(grenade->IsArmed());
    player.Wait(0.4f);
    EXPECT_FALSE(Get<IHeldItemProvider>().HeldItem()) << "lobbed";
    const std::optional<Vec3> blast = WatchUntilItBlows(
        player, *grenadeItem, [&] { return grenade->IsExploded(); }, 5.5f);
    ASSERT_TRUE(blast) << "it blows";
    // Its blow reaches as many of the bones round it as it has room for, the nearest guest's among them.
    const Ref<Actor> downed = NearestGuest(*blast);
    ASSERT_TRUE(downed && Distance(Feet(*downed), *blast) < 4) << "it fell by nobody";
    player.Wait(0.1f);
    Player::TakePicture("shift_65_the_grenade");
    EXPECT_TRUE(player.WaitUntil([&] { return IsDown(*downed); }, 0.5f)) << downed->Owner().Name();
    player.Wait(0.5f);
    player.LookAt(*blast);
    player.Wait(0.1f);
    Player::TakePicture("shift_65b_the_grenade_downed_them");
    EXPECT_EQ(hurt, 0) << "the player was hurt, " << FlatDistance(player.Position(), *blast) << " m from where it blew";

    // The bomb, lobbed at the feet of a guest a couple of metres off: its display counts four seconds down, and then
    // it blows and flings whoever is nearest.
    const Ref<SceneObject> bombItem = Take(player, "Props/Janitor/Bomb1", {9.9f, 0, -12.25f}, 90);
    ASSERT_TRUE(bombItem) << "the bomb in the hand";
    const Ref<C4Bomb> bomb = bombItem->GetComponent<C4Bomb>();
    const Ref<Text> display = bombItem->Find("Body/Display/Digits")->GetComponent<Text>();
    ASSERT_TRUE(LookAtTheFeetOf(player, {"Hostess", "Rosa", "Sailor", "Dora"}, {-2.5f, 0, 0}))
        << "a guest to lob it at";
    player.Press(Verb::Hit);
    EXPECT_EQ(display->GetText(), "4") << "counting down";
    // Its display goes dark as it blows.
    const std::optional<Vec3> bang = WatchUntilItBlows(
        player, *bombItem, [&] { return bomb->IsExplode() && display->GetText().empty(); }, 5);
    ASSERT_TRUE(bang) << "it blows";
    const Ref<Actor> flung = NearestGuest(*bang);
    ASSERT_TRUE(flung && Distance(Feet(*flung), *bang) < 3) << "it fell by nobody";
    const SceneObject& hips = *flung->Owner().Find("Body/Hips");
    const Vec3 hipsAt = hips.Position();
    player.Wait(0.1f);
    Player::TakePicture("shift_66_the_bomb");
    EXPECT_TRUE(player.WaitUntil([&] { return IsDown(*flung); }, 0.5f)) << flung->Owner().Name();
    player.Wait(0.5f);
    EXPECT_GT(FlatDistance(hips.Position(), hipsAt), 0.5f) << flung->Owner().Name() << " flung";
    player.LookAt(hips);
    player.Wait(0.1f);
    Player::TakePicture("shift_66b_the_bomb_flung_him");
    EXPECT_EQ(hurt, 0) << "the player was hurt, " << FlatDistance(player.Position(), *bang) << " m from where it blew";
}

/// And a rocket from the drums' case, let fall at the player's feet before a guest, where it lies pointing at her, and
/// lit with the smokers' lighter: it shoots along the floor and bursts at her feet.
TEST_F(Shift, AnotherNightThePlayerLightsARocketLaidBeforeAGuest) {
    OpenALaterNight();
    const Ref<SceneObject> rocketItem = TakeFromItsCase(player, "Cases/Drums/Reward");
    ASSERT_TRUE(rocketItem) << "the rocket in the hand";
    const Ref<Firework> rocket = rocketItem->GetComponent<Firework>();
    const FireworkTrigger& fuse = *rocketItem->Find("Fuse")->GetComponent<FireworkTrigger>();
    const SceneObject& tip = *rocketItem->Find("Fuse/Tip");
    // Held, its nose points where the player looks; let go, it falls at his feet and lies that way.
    Ref<Actor> target;
    for (const char* name : {"Hostess", "Rosa", "Sailor", "Dora"}) {
        Actor& guest = Guest(name);
        if (IsDown(guest)) continue;
        const std::optional<Vec3> stand = StandOff(guest, Feet(guest) + Vec3(0, 0.2f, 0), {-2.2f, 0, 0});
        if (!stand) continue;
        const Vec3 to = Flat(Feet(guest)) - *stand;
        player.PlaceAt(*stand, std::atan2(to.x, to.z) * RadToDeg);
        player.Wait(0.3f);
        player.LookAt(*stand + to * 0.5f);
        player.Wait(0.2f);
        target = &guest;
        break;
    }
    ASSERT_TRUE(target) << "a guest with the floor clear before her";
    player.Press(Verb::Grab);
    player.Wait(1);
    ASSERT_FALSE(rocketItem->GetComponent<Pickup>()->CheckIsGrabbed()) << "let fall";
    const Vec3 lying = rocketItem->Position();
    // A step back, to see it lie there.
    const Vec3 ahead = Normalized(Flat(Feet(*target) - lying));
    player.PlaceAt(Flat(lying) - ahead, std::atan2(ahead.x, ahead.z) * RadToDeg);
    player.LookAt(lying + ahead * 1.2f);
    player.Wait(0.1f);
    Player::TakePicture("shift_67_the_rocket_laid_before_her");

    // The lighter from the smokers' room, and back to the rocket's side, to hold its flame to the tip of the fuse. Use
    // with a stain in view would bring the mop for it instead, so whatever stains lie round the rocket are gone.
    for (const DirtByArea& area : Get<DirtsLogic>().DirtByAreas()) {
        const std::vector<Ref<Mess>> shown(area.Active().begin(), area.Active().end());
        for (const Ref<Mess>& mess : shown) {
            const Ref<Dirt> dirt = mess.As<Dirt>();
            if (!dirt || FlatDistance(dirt->Owner().Position(), lying) > 3) continue;
            const_cast<DirtByArea&>(area).ReclaimDirt(*dirt);
            dirt->SetShown(false);
        }
    }
    const SceneObject& flame = *Player::Find("Props/Smoking/Lighter1").Find("Flame");
    ASSERT_TRUE(Take(player, "Props/Smoking/Lighter1", {-12.9f, 0, -6.98f}, 270)) << "the lighter in the hand";
    const Vec3 side = Normalized(Cross(Vector::Up, Flat(rocketItem->Up())));
    player.PlaceAt(Flat(lying) + side * 0.8f, std::atan2(-side.x, -side.z) * RadToDeg);
    player.Hold(Verb::Use);
    SteerFlameOnto(player, flame, tip, fuse);
    player.Release(Verb::Use);
    ASSERT_TRUE(fuse.IsFireUp()) << "the lighter's flame reached the tip of the fuse";
    player.LookAt(rocketItem->Position());
    player.Wait(0.3f);
    Player::TakePicture("shift_67b_its_fuse_lit");
    EXPECT_FALSE(rocket->IsFlying()) << "still burning down";
    ASSERT_TRUE(player.WaitUntil([&] { return rocket->IsFlying(); }, 1)) << "off it goes";
    player.LookAt(Feet(*target) + Vec3(0, 0.3f, 0));
    Vec3 burst = rocketItem->Position();
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            if (rocket->IsExploded()) return true;
            burst = rocketItem->Position();
            return false;
        },
        2))
        << "it bursts";
    Player::TakePicture("shift_67c_the_rocket_bursts_at_her_feet");
    EXPECT_LT(FlatDistance(burst, Feet(*target)), 1.5f) << "at her feet";
    EXPECT_TRUE(player.WaitUntil([&] { return IsDown(*target); }, 0.5f)) << "knocked down";
    player.Wait(0.4f);
    player.LookAt(*target->Owner().Find("Body/Hips"));
    player.Wait(0.1f);
    Player::TakePicture("shift_67d_she_is_down");
}

}  // namespace
}  // namespace fernwick::test
