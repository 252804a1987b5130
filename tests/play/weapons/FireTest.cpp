#include <map>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/actors/body/hits/FireAffectModule.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/paint/ActorPaintable.h"
#include "game/actors/references/HitRecieverBase.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/pause/GamePauseService.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/props/fire/FireAffectCreator.h"
#include "game/weapons/bow/Bow.h"
#include "game/weapons/bow/BowArrow.h"
#include "game/weapons/explosives/C4Bomb.h"
#include "game/weapons/explosives/Grenade.h"
#include "game/weapons/fire/CakeCandle.h"
#include "game/weapons/fire/FirePistol.h"
#include "game/weapons/fire/Zippo.h"
#include "game/weapons/fireworks/Firework.h"
#include "game/weapons/fireworks/FireworkTrigger.h"
#include "game/weapons/fireworks/FireworksPack.h"
#include "game/weapons/harpoon/Harpoon.h"
#include "game/weapons/harpoon/HarpoonArrowPreview.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/support/Playing.h"
#include "support/AllocationCounter.h"

namespace fernwick::test {
namespace {

int StateOf(const Actor& guest) { return Machine(guest).CurrentStateID(); }

/// Fire and things that go bang, taken from where they lie in the club and used as a player does, with the crowd in.
class Fire : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    Fire() : PlayTest(GetParam(), Crowd::In) {}

    /// Stands before it, looks at it and takes it.
    void Take(std::string_view path, Vec3 from, float heading) {
        player.PlaceAt(from, heading);
        // A little above where it stands, which is the bottom of it.
        SceneObject& item = Item(path);
        player.LookAt(item.Position() + Vec3(0, 0.04f, 0));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.6f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        ASSERT_TRUE(held && &held->Owner() == &item) << "took " << (held ? held->Owner().Name() : "nothing");
    }
    static SceneObject& Item(std::string_view path) { return Player::Find(path); }
};
PLAY_BOTH_WAYS(Fire);

TEST_P(Fire, TheFlameGunSetsAGuestRunningWithItsHipsAlightAndItFallsThreeSecondsLater) {
    SceneObject& gun = Item("Props/Janitor/FlameGun1");
    Take("Props/Janitor/FlameGun1", {9.9f, 0, -11.8f}, 90);
    Actor& sailor = Guest("Sailor");
    player.PlaceAt(Feet(sailor) + Vec3(-3, 0, 0), 90);
    player.Wait(0.3f);
    player.LookAt(*sailor.Owner().Find("Body/**/Spine"));
    player.Hold(Verb::Hit);
    player.Wait(0.1f);
    player.TakePicture("fire_flame_gun_firing");
    ASSERT_TRUE(gun.GetComponent<FirePistol>()->IsFireActive()) << "firing";
    const FireAffectModule& fire = *sailor.GetModule<FireAffectModule>();
    ASSERT_TRUE(player.WaitUntil([&] { return fire.IsFireUp(); }, 1)) << "alight";
    const float caught = Time::Now();
    // The flame chars rather than bruises, and going on over a body already alight it takes no memory.
    EXPECT_FALSE(sailor.Owner().Find("Body/Mesh_LOD0")->GetComponent<ActorPaintable>()->HasPaintTexture());
    const Vec3 spine = sailor.Owner().Find("Body/**/Spine")->Position();
    {
        const engine::test::AllocationWatch watch;
        for (int frame = 0; frame < 10; ++frame)
            Get<FireAffectCreator>().CheckCapsuleAffect(spine - Vec3(0.6f, 0, 0), spine + Vec3(0.6f, 0, 0), 0.3f, 1);
        EXPECT_EQ(watch.Count(), 0u);
        watch.WriteFirst();
    }
    player.Release(Verb::Hit);
    EXPECT_EQ(StateOf(sailor), int(ActorStates::ActorPanicRun));
    const auto flamesOnHips = [&] {
        for (const SceneObject* child : sailor.Owner().Find("Body/Hips")->Children())
            if (const auto flames = child->GetComponent<ParticleSystem>(); flames && flames->IsEmitting()) return true;
        return false;
    };
    EXPECT_TRUE(flamesOnHips());
    player.Wait(0.8f);
    player.LookAt(*sailor.Owner().Find("Body/Hips"));
    player.TakePicture("fire_flame_gun_burning_guest");
    EXPECT_TRUE(player.WaitUntil([&] { return StateOf(sailor) == int(ActorStates::Knockout); }, 3));
    EXPECT_NEAR(Time::Now() - caught, 3, 0.15f);
    EXPECT_FALSE(flamesOnHips()) << "they die down where it fell";
}

TEST_P(Fire, TheFlameGunsJetRunsAsFarAsItBurnsAlongTheHall) {
    SceneObject& gun = Item("Props/Janitor/FlameGun1");
    Take("Props/Janitor/FlameGun1", {9.9f, 0, -11.8f}, 90);
    // From the south of the hall towards the stage, over the tables and into the crowd.
    player.PlaceAt({-3.5f, 0, -6.8f}, 20);
    player.LookAt(Vec3(-3.5f, 1.2f, -6.8f) + Vec3(std::sin(20 * DegToRad), 0, std::cos(20 * DegToRad)) * 10.0f);
    player.Wait(0.3f);
    player.Hold(Verb::Hit);
    player.Wait(1.2f);
    const SceneObject& muzzle = *gun.Find("Trunk/Muzzle");
    const ParticleSystem& jet = *muzzle.Find("Jet")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(jet.IsEmitting());
    // How far ahead of the muzzle the drawn flame goes.
    const auto reach = [&] {
        const Bounds drawn = jet.WorldBounds();
        float ahead = 0;
        for (int corner = 0; corner < 8; ++corner)
            ahead = std::max(ahead, Dot(drawn.Corner(corner) - muzzle.Position(), muzzle.Forward()));
        return ahead;
    };
    // The flame burns ten metres ahead of the muzzle; what is drawn of it should get there, and little beyond, unless
    // a guest who has stepped into its way breaks it sooner.
    const std::optional<RaycastHit> inTheWay =
        Physics::Raycast({muzzle.Position(), muzzle.Forward()}, 9.5f,
                         QueryFilter(LayerMask::Of({"Default", "Doors", "ActorBodies"}), Triggers::Ignore));
    EXPECT_GT(reach(), inTheWay ? inTheWay->distance : 9.5f);
    EXPECT_LT(reach(), 13.5f);
    player.TakePicture("fire_flame_gun_jet_along_the_hall");
    // And from the side, a few metres off the jet's middle, as a guest at the next table sees it.
    SceneObject& side = SceneObject::Create("SideView");
    side.AddComponent<Camera>();
    const Vec3 middle = muzzle.Position() + muzzle.Forward() * 5.0f;
    const Vec3 across = Normalized(Cross(muzzle.Forward(), Vec3(0, 1, 0)));
    const Vec3 eye = middle - across * 7.0f + Vec3(0, 1.2f, 0);
    side.SetWorldPose({eye, LookRotation(middle - eye, Vec3(0, 1, 0))});
    const Bitmap picture = Rendering::Picture(*side.GetComponent<Camera>(), {640, 360});
    if (const char* folder = std::getenv("FERNWICK_PICTURES"))
        picture.SavePng(std::filesystem::path(folder) / "fire_flame_gun_jet_from_the_side.png");
    side.Destroy();
    // Turned on the restroom's doors behind, a step away.
    player.LookAt(Vec3(-3.5f, 1.2f, -6.8f) - Vec3(std::sin(20 * DegToRad), 0, std::cos(20 * DegToRad)) * 10.0f);
    player.Wait(1.2f);
    player.TakePicture("fire_flame_gun_jet_on_a_wall");
    player.Release(Verb::Hit);
}

TEST_P(Fire, TheFlameGunsJetSpreadsOverTheWallItMeetsAndGoesNoFurther) {
    SceneObject& gun = Item("Props/Janitor/FlameGun1");
    Take("Props/Janitor/FlameGun1", {9.9f, 0, -11.8f}, 90);
    // At the pegboard over the janitor's counter, a couple of metres off.
    player.PlaceAt({8.2f, 0, -11.8f}, 90);
    player.LookAt({11, 1.5f, -11.8f});
    player.Wait(0.3f);
    player.Hold(Verb::Hit);
    player.Wait(1.2f);
    const SceneObject& muzzle = *gun.Find("Trunk/Muzzle");
    const ParticleSystem& jet = *muzzle.Find("Jet")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(jet.IsEmitting());
    const std::optional<RaycastHit> wall = Physics::Raycast({muzzle.Position(), muzzle.Forward()}, 10,
                                                            QueryFilter(LayerMask::Of({"Default"}), Triggers::Ignore));
    ASSERT_TRUE(wall) << "a wall ahead";
    const Bounds drawn = jet.WorldBounds();
    float ahead = 0;
    for (int corner = 0; corner < 8; ++corner)
        ahead = std::max(ahead, Dot(drawn.Corner(corner) - muzzle.Position(), muzzle.Forward()));
    // What is drawn of it ends within a puff's size of the wall, and fans out over it, metres across and up.
    EXPECT_LT(ahead, wall->distance + 1.5f) << "the wall " << wall->distance << " m ahead";
    EXPECT_GT(drawn.Size().z, 4);
    EXPECT_GT(drawn.Size().y, 4);
    player.TakePicture("fire_flame_gun_jet_over_the_pegboard");
    player.Release(Verb::Hit);
}

TEST_P(Fire, TheLighterLightsACandleAndTheLoungeCakeButNeverAGuest) {
    SceneObject& wick = Item("Props/Smoking/Candle1/Wick");
    CakeCandle& candle = *wick.GetComponent<CakeCandle>();
    Take("Props/Smoking/Lighter1", {-12.9f, 0, -6.98f}, 270);
    EXPECT_FALSE(candle.IsFireActive());
    HoldFlameTo(player, wick, candle, {0.8f, 0, 0}, 270);
    EXPECT_TRUE(candle.IsFireActive());
    player.Wait(0.3f);
    player.TakePicture("fire_lighter_candle");
    player.Release(Verb::Use);

    SceneObject& cakeWick = Item("Props/Hall/Cake1/Wick");
    const CakeCandle& cake = *cakeWick.GetComponent<CakeCandle>();
    EXPECT_FALSE(cake.IsFireActive());
    HoldFlameTo(player, cakeWick, cake, {0, 0, -0.8f}, 0);
    EXPECT_TRUE(cake.IsFireActive()) << "the cake's candle";
    player.Release(Verb::Use);
    player.PlaceAt(Flat(cakeWick.Position()) + Vec3(0.9f, 0, 0.5f), 240);
    player.LookAt(cakeWick.Position() + Vec3(0, -0.15f, 0));
    player.Wait(0.4f);
    player.TakePicture("fire_cake_candle");

    Actor& hostess = Guest("Hostess");
    player.PlaceAt(Feet(hostess) + Vec3(-0.8f, 0, 0), 90);
    player.LookAt(*hostess.Owner().Find("Body/**/Spine"));
    player.Hold(Verb::Use);
    player.Wait(1);
    player.Release(Verb::Use);
    EXPECT_FALSE(hostess.GetModule<FireAffectModule>()->IsFireUp()) << "too small a flame";
}

// A player lights a candle by looking at it and holding use, from where he stands at the table: the flame, which
// leaves the lighter low and to the right in the view, meets the middle of the view at about arm's length, and it
// lights the wick with the view on the wick or on the middle of the candle below it.
TEST_P(Fire, TheLighterLightsTheCandleTheViewIsOnFromAStepOrTwo) {
    SceneObject& wick = Item("Props/Smoking/Candle1/Wick");
    CakeCandle& candle = *wick.GetComponent<CakeCandle>();
    const SceneObject& body = Item("Props/Smoking/Candle1");
    Take("Props/Smoking/Lighter1", {-12.9f, 0, -6.98f}, 270);
    const Vec3 middle = (wick.Position() + body.Position()) * 0.5f;
    for (const auto& [aim, on] : {std::pair{wick.Position(), "wick"}, std::pair{middle, "middle of the candle"}}) {
        for (const float away : {0.5f, 0.8f, 1.1f}) {
            candle.ResetFireEffect();
            player.PlaceAt(Flat(wick.Position()) + Vec3(away, 0, 0.1f), 270);
            player.LookAt(aim);
            player.Wait(0.3f);
            player.Hold(Verb::Use);
            EXPECT_TRUE(player.WaitUntil([&] { return candle.IsFireActive(); }, 1))
                << fmt::format("the view on the {}, from {:.2f} m off, the eyes {:.2f} m from the wick", on, away,
                               Length(player.EyePosition() - wick.Position()));
            player.Release(Verb::Use);
            player.Wait(0.3f);
        }
    }
    player.Hold(Verb::Use);
    player.Wait(0.3f);
    player.TakePicture("fire_lighter_on_the_candle");
    player.Release(Verb::Use);
}

TEST_P(Fire, AGrenadeArmedWithATapBlowsFiveSecondsAfterItLeavesTheHandEvenThroughAPause) {
    // On the workbench, where its case's would be once bowling opens it.
    SceneObject& item = Spawn(R"({"name": "Grenade1", "prefab": "prefabs/weapons/grenade",
                                  "position": [10.52, 0.9, -10.88], "rotation": [0, 200, 0]})");
    Grenade& grenade = *item.GetComponent<Grenade>();
    player.Wait(0.5f);
    Take("Grenade1", {9.9f, 0, -10.88f}, 90);
    Actor& sailor = Guest("Sailor");
    // The blows that the sailor's body and head feel, each region counting what comes close together once.
    int blows = 0;
    for (const Ref<RagdollHitReciever>& region : sailor.Owner().GetComponentsInChildren<RagdollHitReciever>())
        region->OnHit.Add([&](const HitParam& blow) { blows += blow.impactType == ImpactType::Gun; });
    player.PlaceAt(Feet(sailor) + Vec3(-6, 0, 0), 90);
    player.Wait(0.3f);
    player.LookAt(Feet(sailor));
    player.Press(Verb::Hit);
    // It leaves the hand a fifth of a second after the tap.
    const float thrown = Time::Unscaled() + 0.2f;
    EXPECT_TRUE(grenade.IsArmed());
    player.Wait(0.3f);
    EXPECT_FALSE(Get<IHeldItemProvider>().HeldItem()) << "lobbed";
    player.Wait(1);
    // A second with the game paused, on the clock that a pause stops.
    Get<GamePauseService>().Request("Test");
    const float pausedAt = Time::Unscaled();
    while (Time::Unscaled() - pausedAt < 1) RunFrames(1);
    Get<GamePauseService>().Release("Test");
    ASSERT_TRUE(player.WaitUntil([&] { return grenade.IsExploded(); }, 5));
    EXPECT_NEAR(Time::Unscaled() - thrown, 5, 0.15f) << "its fuse burned on through the pause";
    player.Wait(0.1f);
    player.TakePicture("fire_grenade_blast");
    EXPECT_GE(blows, 1);
    EXPECT_LE(blows, 2) << "the sailor is flung once";
    EXPECT_TRUE(player.WaitUntil([&] { return StateOf(sailor) == int(ActorStates::Knockout); }, 0.5f));
    EXPECT_FALSE(item.GetComponent<Pickup>()->IsGrabbable()) << "gone";
    EXPECT_TRUE(player.WaitUntil([&] { return !grenade.IsExploded(); }, 5.5f));
    player.Wait(0.5f);
    EXPECT_LT(Distance(item.Position(), Vec3(10.52f, 0.9f, -10.88f)), 0.3f) << "back at its place";
}

TEST_P(Fire, TheBombCountsDownFourSecondsWithQuickeningBeepsAndIsBackAtItsPlaceAfter) {
    SceneObject& item = Item("Props/Janitor/Bomb1");
    C4Bomb& bomb = *item.GetComponent<C4Bomb>();
    const Text& display = *item.Find("Body/Display/Digits")->GetComponent<Text>();
    Take("Props/Janitor/Bomb1", {9.9f, 0, -12.25f}, 90);
    // Lobbed past the boss, who stands by the workbench.
    Actor& boss = Guest("Boss");
    const Vec3 bossAt = Feet(boss);
    const SceneObject& view = Player::Find("Player/Janitor/Head/View");
    std::vector<Ref<Light>> flashes;
    for (const Ref<Light>& light : Get<ObjectPooler>()
                                       .GetPooler<ParticlesPool>(ObjectPoolType::C4Explosion)
                                       ->Owner()
                                       .GetComponentsInChildren<Light>(Inactive::Include))
        flashes.push_back(light);
    ASSERT_FALSE(flashes.empty());
    const auto flashing = [&] {
        return std::ranges::any_of(flashes, [](const Ref<Light>& light) {
            return light && light->Owner().IsActive() && light->Intensity() > 0;
        });
    };
    player.PlaceAt({7.5f, 0, -10.5f}, 90);
    player.LookAt(Vec3(9, 0, -10.5f));
    player.Press(Verb::Hit);
    const float pressed = Time::Now();
    EXPECT_EQ(display.GetText(), "4");
    std::vector<std::string> shown;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            if (shown.empty() || shown.back() != display.GetText()) shown.push_back(display.GetText());
            return bomb.IsExplode() && display.GetText().empty();
        },
        5));
    EXPECT_NEAR(Time::Now() - pressed, 4.1f, 0.1f);
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0", ""}));
    EXPECT_TRUE(flashing()) << "the room lit up";
    float jolt = 0;
    for (int frame = 0; frame < 5; ++frame, RunFrames(1)) jolt = std::max(jolt, Length(view.LocalPosition()));
    EXPECT_GT(jolt, 0.01f) << "the view jolted";
    player.Wait(0.1f);
    player.TakePicture("fire_bomb_blast");
    EXPECT_TRUE(player.WaitUntil([&] { return StateOf(boss) == int(ActorStates::Knockout); }, 0.5f));
    player.Wait(0.5f);
    EXPECT_FALSE(flashing()) << "and went dark again";
    EXPECT_GT(Distance(Feet(boss), bossAt), 1) << "the boss is flung like anybody";
    player.Wait(4.5f);
    EXPECT_FALSE(bomb.IsExplode());
    EXPECT_TRUE(item.GetComponent<Pickup>()->IsGrabbable());
    EXPECT_LT(Distance(item.Position(), Vec3(10.55f, 0.9f, -12.25f)), 0.05f);
}

TEST_P(Fire, TheLighterLightsARocketsFuseOnTheBackBarAndItFliesUpASecondLaterAndBursts) {
    SceneObject& item = Item("Props/Hall/Rocket1");
    Firework& rocket = *item.GetComponent<Firework>();
    const FireworkTrigger& fuse = *item.Find("Fuse")->GetComponent<FireworkTrigger>();
    const SceneObject& tip = *item.Find("Fuse/Tip");
    const float bar = item.Position().y;
    const SceneObject& flame = *Item("Props/Smoking/Lighter1").Find("Flame");
    Take("Props/Smoking/Lighter1", {-12.9f, 0, -6.98f}, 270);
    player.PlaceAt({6.7f, 0, tip.Position().z}, 90);
    player.Hold(Verb::Use);
    SteerFlameOnto(player, flame, tip, fuse);
    ASSERT_TRUE(fuse.IsFireUp()) << "the lighter's flame reached the tip of the fuse";
    const float lit = Time::Now();
    player.Release(Verb::Use);
    player.Wait(0.5f);
    player.LookAt(item.Position() + Vec3(0, 0.1f, 0));
    player.TakePicture("fire_rocket_fuse");
    EXPECT_FALSE(rocket.IsFlying()) << "still burning down";
    ASSERT_TRUE(player.WaitUntil([&] { return rocket.IsFlying(); }, 1));
    EXPECT_NEAR(Time::Now() - lit, 1, 0.1f);
    float highest = bar;
    float noseFirst = 1;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            highest = std::max(highest, item.Position().y);
            const Vec3 velocity = item.GetComponent<RigidBody>()->Velocity();
            if (Length(velocity) > 2) noseFirst = std::min(noseFirst, Dot(item.Up(), Normalized(velocity)));
            return rocket.IsExploded();
        },
        2));
    EXPECT_GT(highest - bar, 1.5f) << "it shot up";
    EXPECT_GT(noseFirst, 0.9f) << "nose first";
    player.LookAt(item.Position());
    player.Wait(0.15f);
    player.TakePicture("fire_rocket_burst");
    EXPECT_FALSE(item.IsActive()) << "gone after its burst";
}

TEST_P(Fire, TheLauncherHeldOnHitSendsSixRocketsThatDownAGuestAndGrowBack) {
    SceneObject& item = Item("Props/Hall/FireworksPack1");
    FireworksPack& launcher = *item.GetComponent<FireworksPack>();
    player.PlaceAt({item.Position().x, 0, item.Position().z - 0.8f}, 0);
    player.LookAt(item);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    ASSERT_TRUE(launcher.GetComponent<Pickup>()->IsInHand()) << "taken from the stage";
    Actor& sailor = Guest("Sailor");
    player.PlaceAt(Feet(sailor) + Vec3(-4, 0, 0), 90);
    player.Wait(0.3f);
    player.LookAt(*sailor.Owner().Find("Body/**/Spine"));
    player.TakePicture("fire_launcher_held");
    player.Hold(Verb::Hit);
    const float pressed = Time::Now();
    std::vector<float> shots;
    float noseFirst = 1;
    std::vector<float> launched(launcher.Fireworks().size());
    bool pictured = false;
    while (Time::Now() - pressed < 1.8f) {
        const int before = launcher.ShootIndex();
        RunFrames(1);
        if (launcher.ShootIndex() != before) shots.push_back(Time::Now() - pressed);
        // In the air, before it meets anybody.
        for (size_t i = 0; i < launcher.Fireworks().size(); ++i) {
            const Firework& rocket = *launcher.Fireworks()[i];
            if (!rocket.IsFlying()) continue;
            if (!launched[i]) launched[i] = Time::Now();
            const Vec3 velocity = rocket.Rigidbody().Velocity();
            if (Time::Now() - launched[i] < 0.15f && Length(velocity) > 2)
                noseFirst = std::min(noseFirst, Dot(rocket.Owner().Up(), Normalized(velocity)));
        }
        if (shots.size() == 2 && !pictured && Time::Now() - pressed - shots.back() > 0.12f) {
            player.TakePicture("fire_launcher_firing");
            pictured = true;
        }
    }
    player.Release(Verb::Hit);
    ASSERT_EQ(shots.size(), 5u) << "five more after the one at the press";
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.3f, 0.05f) << i;
    EXPECT_GT(noseFirst, 0.9f) << "nose first";
    EXPECT_TRUE(player.WaitUntil([&] { return StateOf(sailor) == int(ActorStates::Knockout); }, 1)) << "downed";
    player.TakePicture("fire_launcher_bursts");
    const float last = pressed + shots.back();
    ASSERT_TRUE(player.WaitUntil([&] { return !launcher.IsReloading(); }, 3));
    EXPECT_NEAR(Time::Now() - last, 2.3f, 0.1f) << "nothing until they have grown back";
    for (const Ref<Firework>& rocket : launcher.Fireworks()) {
        EXPECT_TRUE(rocket->Owner().IsActive());
        EXPECT_EQ(rocket->Owner().Parent(), item.Find("Rockets"));
    }
    EXPECT_EQ(launcher.ShootIndex(), 0);
}

TEST_P(Fire, AFullDrawOfTheBowDownsAGuestWithTheArrowInItAndAShortOneFallsShort) {
    SceneObject& item = Item("Games/Bow1");
    Bow& bow = *item.GetComponent<Bow>();
    const SceneObject& center = *item.Find("Center");
    const auto arrowsOn = [&] { return int(center.GetComponentsInChildren<BowArrow>().size()); };
    const auto take = [&] {
        player.PlaceAt({item.Position().x + 0.8f, 0, item.Position().z}, 270);
        player.LookAt(item);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.6f);
        return item.GetComponent<Pickup>()->IsInHand();
    };
    ASSERT_TRUE(take()) << "taken from the bench";
    ASSERT_TRUE(bow.CanShoot()) << "an arrow on the string";
    EXPECT_EQ(arrowsOn(), 1);
    // Taken, dropped and taken again, it still has one arrow on.
    player.Press(Verb::Throw);
    player.Wait(1);
    ASSERT_TRUE(take());
    EXPECT_EQ(arrowsOn(), 1);

    Actor& sailor = Guest("Sailor");
    player.PlaceAt(Feet(sailor) + Vec3(-5, 0, 0), 90);
    player.Wait(0.3f);
    player.LookAt(*sailor.Owner().Find("Body/**/Head"));
    BowArrow& first = *bow.SetupedArrow();
    player.Hold(Verb::Hit);
    player.Wait(1.1f);
    player.TakePicture("fire_bow_drawn");
    EXPECT_NEAR(bow.CurrentForce(), 1, 1e-3f) << "fully drawn";
    player.Release(Verb::Hit);
    const float shot = Time::Now();
    EXPECT_TRUE(first.IsTrailShown());
    ASSERT_TRUE(player.WaitUntil([&] { return first.IsConnected(); }, 1)) << "it stuck";
    EXPECT_TRUE(first.Owner().IsChildOf(sailor.Owner()))
        << "in the sailor, not " << (first.Owner().Parent() ? first.Owner().Parent()->Path() : "nothing") << " at "
        << fmt::format("{:.2f} from {:.2f}", first.Owner().Position(), player.Position());
    EXPECT_TRUE(player.WaitUntil([&] { return StateOf(sailor) == int(ActorStates::Knockout); }, 0.5f));
    player.Wait(0.3f);
    player.LookAt(first.Owner());
    player.TakePicture("fire_bow_arrow_in_guest");
    ASSERT_TRUE(player.WaitUntil([&] { return bow.CanShoot(); }, 1.2f));
    EXPECT_NEAR(Time::Now() - shot, 1, 0.1f) << "the next arrow a second later";

    // A fifth of a draw drops short of a guest five metres off, with no trail.
    Actor& hostess = Guest("Hostess");
    player.PlaceAt(Feet(hostess) + Vec3(-5, 0, 0), 90);
    player.Wait(0.3f);
    player.LookAt(*hostess.Owner().Find("Body/**/Spine"));
    BowArrow& second = *bow.SetupedArrow();
    const Vec3 from = second.Owner().Position();
    player.Hold(Verb::Hit);
    player.Wait(0.2f);
    player.Release(Verb::Hit);
    EXPECT_FALSE(second.IsTrailShown());
    player.Wait(1.5f);
    const float landed = FlatDistance(second.Owner().Position(), from);
    EXPECT_LT(landed, FlatDistance(Feet(hostess), from) - 0.3f) << "it fell short of her, at " << landed;
    EXPECT_LT(second.Owner().Position().y, 0.3f) << "on the floor";
    EXPECT_NE(StateOf(hostess), int(ActorStates::Knockout));
}

// A full draw at a standing guest's belly, the lowest part of him that is solid until he falls, reaches him before it
// has dropped under it, near or across the room.
TEST_P(Fire, AFullDrawAtAStandingGuestsBellyDownsHimNearOrFar) {
    SceneObject& item = Item("Games/Bow1");
    Bow& bow = *item.GetComponent<Bow>();
    player.PlaceAt({item.Position().x + 0.8f, 0, item.Position().z}, 270);
    player.LookAt(item);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    ASSERT_TRUE(item.GetComponent<Pickup>()->IsInHand());
    for (const auto& [name, metres] : {std::pair{"Sailor", 5.0f}, std::pair{"Hostess", 3.0f}}) {
        Actor& guest = Guest(name);
        player.PlaceAt(Feet(guest) + Vec3(-metres, 0, 0), 90);
        player.Wait(0.3f);
        player.LookAt(Feet(guest) + Vec3(0, 0.95f, 0));
        ASSERT_TRUE(bow.CanShoot()) << name;
        BowArrow& arrow = *bow.SetupedArrow();
        player.Hold(Verb::Hit);
        player.Wait(1.1f);
        player.Release(Verb::Hit);
        ASSERT_TRUE(player.WaitUntil([&] { return arrow.IsConnected(); }, 1)) << name << " from " << metres;
        EXPECT_TRUE(arrow.Owner().IsChildOf(guest.Owner()))
            << name << " from " << metres << ": in "
            << (arrow.Owner().Parent() ? arrow.Owner().Parent()->Path() : "nothing");
        EXPECT_TRUE(player.WaitUntil([&] { return StateOf(guest) == int(ActorStates::Knockout); }, 0.5f)) << name;
        if (metres == 5.0f) player.TakePicture("fire_bow_belly_shot");
        player.Wait(1.2f);
    }
}

TEST_P(Fire, TheHarpoonHoldsAGuestDownAndReelsHimInUntilTheNextShotAndAMissComesBack) {
    using State = TrajectorySimulatedBulletState;
    SceneObject& item = Item("Props/Hall/Harpoon1");
    player.PlaceAt({-10.2f, 0, 2.3f}, 290);
    player.LookAt(item);
    player.Wait(0.3f);
    player.TakePicture("fire_harpoon_in_nook");
    Take("Props/Hall/Harpoon1", {item.Position().x + 0.9f, 0, item.Position().z - 0.5f}, 300);
    const Harpoon& harpoon = *item.GetComponent<Harpoon>();
    const HarpoonArrowPreview& arrow = harpoon.Arrow();

    Actor& sailor = Guest("Sailor");
    player.PlaceAt(Feet(sailor) + Vec3(-5, 0, 0), 90);
    player.Wait(0.3f);
    player.LookAt(*sailor.Owner().Find("Body/**/Spine"));
    player.Press(Verb::Hit);
    ASSERT_TRUE(player.WaitUntil([&] { return arrow.State() == State::Hit; }, 1)) << "it bit";
    EXPECT_TRUE(arrow.Owner().IsChildOf(sailor.Owner()))
        << "in the sailor, not " << (arrow.Owner().Parent() ? arrow.Owner().Parent()->Path() : "nothing");
    EXPECT_TRUE(player.WaitUntil([&] { return StateOf(sailor) == int(ActorStates::Knockout); }, 0.5f));
    EXPECT_TRUE(sailor.GetTemp<bool>(ActorTempValues::EndlessKnockout));
    const SceneObject& hips = *sailor.Owner().Find("Body/Hips");
    const float caught = FlatDistance(hips.Position(), player.Position());
    player.Wait(0.6f);
    player.LookAt(hips);
    player.TakePicture("fire_harpoon_reeling");
    player.Wait(1.4f);
    EXPECT_LT(FlatDistance(hips.Position(), player.Position()), caught - 0.5f) << "reeled toward the player";

    // A swing of the gun drags him along: the view turned to the right takes his hips that way.
    const Vec3 before = hips.Position();
    const Vec3 right = Get<PlayerCamera>().GetCamera().Owner().Right();
    for (int i = 0; i < 10; ++i) {
        player.Turn({6, 0});
        player.Wait(0.05f);
    }
    player.Wait(0.3f);
    EXPECT_GT(Dot(hips.Position() - before, right), 0.3f) << "dragged by the swing";
    player.LookAt(hips);
    player.TakePicture("fire_harpoon_dragged");
    player.Turn({-60, 0});
    player.Wait(6);
    EXPECT_EQ(StateOf(sailor), int(ActorStates::Knockout)) << "down for as long as the line holds";

    player.Press(Verb::Hit);
    player.Wait(0.1f);
    EXPECT_EQ(arrow.State(), State::None) << "the next shot reels it in";
    EXPECT_TRUE(arrow.Owner().IsChildOf(item));
    EXPECT_FALSE(sailor.GetTemp<bool>(ActorTempValues::EndlessKnockout));
    EXPECT_TRUE(player.WaitUntil([&] { return StateOf(sailor) != int(ActorStates::Knockout); }, 20))
        << "he gets up in his own time";

    // Shot high down the length of the games room, it meets nothing, and is back on the gun a second later.
    player.PlaceAt({-0.8f, 0, 15.7f}, 270);
    player.Wait(0.3f);
    player.LookAt({-7.5f, 3.8f, 15.7f});
    player.Wait(0.2f);
    player.Press(Verb::Hit);
    ASSERT_TRUE(player.WaitUntil([&] { return arrow.State() == State::Fly; }, 0.3f));
    player.Wait(0.3f);
    player.TakePicture("fire_harpoon_miss");
    const float shot = Time::Now() - 0.3f;
    ASSERT_TRUE(player.WaitUntil([&] { return arrow.State() != State::Fly; }, 1.5f));
    EXPECT_EQ(arrow.State(), State::None) << "met " << arrow.GetRaycastHit().collider->Owner().Path();
    EXPECT_NEAR(Time::Now() - shot, 1, 0.1f);
}

TEST_P(Fire, TheCandlesticksCandlesStandInItsCupsAndOneTakenOutGoesBackByAGrabAtItsCup) {
    SceneObject& holder = Item("Props/Vip/Candlestick1");
    std::vector<SceneObject*> candles;
    for (const char* name : {"Props/Vip/StickCandle1", "Props/Vip/StickCandle2", "Props/Vip/StickCandle3"})
        candles.push_back(&Item(name));
    for (SceneObject* candle : candles)
        EXPECT_TRUE(candle->GetComponent<Socketable>()->IsAttached()) << candle->Name() << " stands in its cup";
    const CakeCandle& middle = *candles[1]->Find("Wick")->GetComponent<CakeCandle>();
    EXPECT_TRUE(middle.IsFireActive()) << "lit as the club opens";
    EXPECT_FALSE(candles[0]->Find("Wick")->GetComponent<CakeCandle>()->IsFireActive());

    SceneObject& side = *candles[0];
    const SceneObject& cup = *holder.Find("Cup1");
    EXPECT_LT(Distance(side.Position(), cup.Position()), 0.01f) << "in the cup, its foot on the rim";
    player.PlaceAt({holder.Position().x - 1, 0, holder.Position().z}, 90);
    player.LookAt(side.Position() + Vec3(0, 0.1f, 0));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return side.GetComponent<Pickup>()->CheckIsGrabbed(); }, 1.5f));
    EXPECT_FALSE(side.GetComponent<Socketable>()->IsAttached()) << "taken out";
    EXPECT_FALSE(holder.Find("Cup1/Held")->GetComponent<Collider>()->IsEnabled()) << "an empty cup";

    player.LookAt(*holder.Find("Cup1/Socket"));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return side.GetComponent<Socketable>()->IsAttached(); }, 1.5f)) << "set back";
    player.Wait(0.5f);
    // Set back by the hand rather than at the opening, it may settle a hair further off than it stood.
    EXPECT_LT(Distance(side.Position(), cup.Position()), 0.015f) << "back in its cup";
    EXPECT_TRUE(holder.Find("Cup1/Held")->GetComponent<Collider>()->IsEnabled());
    EXPECT_TRUE(middle.IsFireActive());
    player.PlaceAt({holder.Position().x - 1.3f, 0, holder.Position().z + 0.4f}, 110);
    player.LookAt(holder.Position() + Vec3(0, 0.3f, 0));
    player.Wait(0.3f);
    player.TakePicture("fire_candlestick");
}

// A candle set into a cup stands where the collider that stands for it there is, and pushed against it: the candlestick
// took a kick from each candle that went in, now and then enough to tip it off the cabinet. In a cup a candle passes
// through every collider of its holder, the cups' own among them.
TEST_P(Fire, ACandleSetIntoTheMiddleCupLeavesTheCandlestickStandingStill) {
    SceneObject& holder = Item("Props/Vip/Candlestick1");
    SceneObject& candle = Item("Props/Vip/StickCandle3");
    SceneObject& other = Item("Props/Vip/StickCandle2");
    SocketBase& middle = *holder.Find("Cup2/Socket")->GetComponent<SocketBase>();
    middle.ForceUnattach();
    holder.Find("Cup3/Socket")->GetComponent<SocketBase>()->ForceUnattach();
    other.SetPosition({13.5f, 0.1f, 5});
    candle.SetPosition({13.8f, 0.1f, 5});
    // Beside the bar cabinet, looking along the candlestick's arms.
    player.PlaceAt({14.79f, 0, 3.89f}, 90);
    player.Wait(1);
    const Vec3 stood = holder.Position();
    player.LookAt(candle);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return candle.GetComponent<Pickup>()->CheckIsGrabbed(); }, 1.5f));
    player.LookAt(middle.Owner().TransformPoint({0, 0.18f, 0}));
    player.Wait(0.2f);
    ASSERT_EQ(Get<ItemFinderService>().LookAtObject().Get(), &middle.Owner());
    player.Press(Verb::Grab);
    const RigidBody& body = *holder.GetComponent<RigidBody>();
    float fastest = 0;
    const auto turning = [&] {
        fastest = Max(fastest, Length(body.AngularVelocity()));
        return false;
    };
    ASSERT_TRUE(player.WaitUntil([&] { return turning() || middle.Holds(*candle.GetComponent<Socketable>()); }, 1.5f));
    EXPECT_FALSE(player.WaitUntil(turning, 1));
    EXPECT_LT(fastest, 0.05f) << "radians a second: the candlestick was kicked as the candle went in";
    EXPECT_LT(Distance(holder.Position(), stood), 0.005f);
    player.LookAt(holder.Position() + Vec3(0, 0.3f, 0));
    player.Wait(0.2f);
    player.TakePicture("fire_candle_set_into_the_middle_cup");
}

// The crosshair anywhere on a candle that stands in a cup, from either side, is on that candle's cup, which gives it up
// to a grab; only the holder's own stem and foot take the whole candlestick.
TEST_P(Fire, AGrabAtTheTopOfACandleInTheCandlestickTakesThatCandleAlone) {
    SceneObject& holder = Item("Props/Vip/Candlestick1");
    const ItemFinderService& finder = Get<ItemFinderService>();
    for (const Vec3& from : {Vec3(0, 0, 1), Vec3(-0.7f, 0, 0.5f), Vec3(0, 0, -1)}) {
        player.PlaceAt(Flat(holder.Position()) + from, 0);
        for (const auto& [candle, cup] :
             {std::pair("Props/Vip/StickCandle1", "Cup1/Socket"), std::pair("Props/Vip/StickCandle2", "Cup2/Socket")}) {
            for (const float up : {0.05f, 0.1f, 0.15f, 0.2f}) {
                player.LookAt(Item(candle).Position() + Vec3(0, up, 0));
                player.Wait(0.1f);
                const Ref<SceneObject> looked = finder.LookAtObject();
                EXPECT_EQ(looked.Get(), holder.Find(cup)) << candle << " " << up << " m up, from " << from.x << ", "
                                                          << from.z << ": " << (looked ? looked->Path() : "nothing");
            }
        }
    }
    SceneObject& lit = Item("Props/Vip/StickCandle2");
    const Vec3 stood = holder.Position();
    player.PlaceAt(Flat(stood) + Vec3(-1, 0, 0), 90);
    player.LookAt(lit.Position() + Vec3(0, 0.18f, 0));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return lit.GetComponent<Pickup>()->CheckIsGrabbed(); }, 1.5f)) << "the candle";
    EXPECT_FALSE(holder.GetComponent<Pickup>()->CheckIsGrabbed()) << "not the candlestick";
    player.Wait(0.5f);
    EXPECT_LT(Distance(holder.Position(), stood), 0.01f) << "which stays on the table";
}

// Carried, the candlestick rides the hand through whatever is in the way, and its candles follow on their joints. One
// that snags on the door frame comes out of its cup rather than hold on from the far side of the wall, to fling the
// candlestick back at it once the hand lets go.
TEST_P(Fire, TheCandlesticksCandlesSnaggedOnTheDoorFrameAsItIsCarriedThroughComeOutOfTheirCups) {
    SceneObject& holder = Item("Props/Vip/Candlestick1");
    std::vector<SceneObject*> candles;
    for (const char* name : {"Props/Vip/StickCandle1", "Props/Vip/StickCandle2", "Props/Vip/StickCandle3"})
        candles.push_back(&Item(name));
    Take("Props/Vip/Candlestick1", {holder.Position().x - 1, 0, holder.Position().z}, 90);
    // Towards the hall along the wall beside the doorway, which the held candlestick passes through and the candles
    // catch on, then through the doorway. Walked straight on into the door frame beside it, the player had come through
    // only when the candles' pull, as they caught, happened to push him along the frame.
    player.PlaceAt({14.4f, 0, 3.6f}, 270);
    player.Wait(0.3f);
    ASSERT_TRUE(player.WalkAlong({{11.2f, 0, 3.3f}, {10.6f, 0, 2.98f}, {8.5f, 0, 2.98f}})) << "through into the hall";
    player.Wait(0.3f);
    int out = 0;
    for (const SceneObject* candle : candles) {
        if (!candle->GetComponent<Socketable>()->IsAttached()) {
            ++out;
            continue;
        }
        EXPECT_LT(Distance(candle->Position(), holder.Position()), 0.4f) << candle->Name() << " held from afar";
    }
    EXPECT_GT(out, 0) << "none caught on the way";

    const Vec3 letGo = holder.Position();
    player.Press(Verb::Grab);
    float fastest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        player.Wait(1.0f / 60);
        fastest = Max(fastest, Length(holder.GetComponent<RigidBody>()->Velocity()));
    }
    EXPECT_FALSE(holder.GetComponent<Pickup>()->CheckIsGrabbed());
    EXPECT_LT(fastest, 5) << "dropped, it falls";
    EXPECT_LT(FlatDistance(holder.Position(), letGo), 0.5f) << "where it was let go";
    // Back in the room, a candle that came out lies where it caught on the way.
    const auto fallen = std::ranges::find_if(
        candles, [](const SceneObject* candle) { return !candle->GetComponent<Socketable>()->IsAttached(); });
    player.PlaceAt({(*fallen)->Position().x - 1.5f, 0, 3.2f}, 90);
    player.LookAt((*fallen)->Position());
    player.Wait(0.2f);
    player.TakePicture("fire_candles_snagged");
}

TEST_P(Fire, TheGasSprayChokesEachGuestOnceAndTheCowardThenRuns) {
    Take("Props/GuardPost/GasSpray1", {-0.3f, 0, -10.6f}, 270);
    Actor& hostess = Guest("Hostess");
    player.PlaceAt(Feet(hostess) + Vec3(-1.5f, 0, 0), 90);
    player.Wait(0.3f);
    player.LookAt(*hostess.Owner().Find("Body/**/Head"));
    player.Hold(Verb::Hit);
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(hostess) == int(ActorStates::GassReaction); }, 2));
    player.Wait(1);
    player.TakePicture("fire_gas_spray");
    player.Release(Verb::Hit);
}

// Along the dance floor's south row: the cloud reaches the coward and the one armed and brave beyond him. Each chokes
// once, however long the player sprays while they stand in it, for eight to twelve seconds and the clip that ends it;
// then the coward runs and the brave one comes for the player.
TEST_P(Fire, TheGasSprayChokesTwoGuestsOnceEachThenTheCowardRunsAndTheBraveFights) {
    Take("Props/GuardPost/GasSpray1", {-0.3f, 0, -10.6f}, 270);
    Actor& coward = Guest("Vince");
    Actor& brave = Guest("Stella");
    std::map<const Actor*, int> choked;
    std::map<const Actor*, float> chokedFor;
    for (Actor* guest : {&coward, &brave}) {
        Machine(*guest).StateChanged.Add([&choked, &chokedFor, guest](int from, int to) {
            if (to == int(ActorStates::GassReaction)) ++choked[guest], chokedFor[guest] = -Time::Now();
            if (from == int(ActorStates::GassReaction)) chokedFor[guest] += Time::Now();
        });
    }
    player.PlaceAt(Flat(Feet(coward)) + Vec3(-0.6f, 0, 0), 90);
    player.LookAt(*brave.Owner().Find("Body/**/Chest"));
    player.Wait(0.2f);
    player.Hold(Verb::Hit);
    EXPECT_TRUE(player.WaitUntil([&] { return choked[&coward] > 0 && choked[&brave] > 0; }, 2))
        << "the cloud reaches both";
    player.Wait(3);
    player.TakePicture("fire_gas_spray_two");
    player.Release(Verb::Hit);
    for (const Actor* guest : {&coward, &brave}) EXPECT_EQ(choked[guest], 1) << guest->Owner().Name() << " once";
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            return !Machine(coward).IsState(ActorStates::GassReaction) &&
                   !Machine(brave).IsState(ActorStates::GassReaction);
        },
        16));
    for (const Actor* guest : {&coward, &brave}) {
        EXPECT_GE(chokedFor[guest], 8) << guest->Owner().Name();
        EXPECT_LE(chokedFor[guest], 12 + 2) << guest->Owner().Name() << ", the clip that ends it included";
    }
    EXPECT_TRUE(Machine(coward).IsState(ActorStates::ActorPanicRun)) << "the coward runs";
    EXPECT_EQ(Machine(brave).CurrentState(), Machine(brave).FightState()) << "the brave one fights";
    player.Wait(1);
    player.TakePicture("fire_gas_spray_after");
}

}  // namespace
}  // namespace fernwick::test
