/*
 * Checks what an attack does with an empty fist, a bottle, a hammer or a gun in hand, under each
 * input mode. Small recording components serve as targets and as the gun and count the calls they
 * get, so a test can tell a plain hit from a gun effect or a hammer blow. Strike presses once and
 * waits for the blow to land; a bare Press returns before that, which some tests use to press
 * again during a swing.
 */
#include "engine/camera/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "game/player/camera/CameraService.h"
#include "game/player/damage/HitParam.h"
#include "game/player/damage/IGunAffectable.h"
#include "game/player/damage/IShootable.h"
#include "game/player/melee/IHammerUseReceiver.h"
#include "game/props/breakables/Breakable.h"
#include "play/player/HandTest.h"

namespace fernwick::test {
namespace {

// Keeps plain hits and gun effects apart, because the tests expect an attack to arrive by one
// route and not by both.
struct TestDummy final : Component, IHitReceiver, IGunAffectable {
    static void Describe(Schema<TestDummy>& schema);
    void Hit(const HitParam& hit) override { hits.push_back(hit); }
    void GunAffect(IGun&, const RaycastHit&, float, Vec3) override { ++gunEffects; }

    std::vector<HitParam> hits;
    int gunEffects = 0;
};
void TestDummy::Describe(Schema<TestDummy>& schema) { schema.NoSettings(); }

struct TestNail final : Component, IHammerUseReceiver {
    static void Describe(Schema<TestNail>& schema);
    void OnHammerUsed() override { ++blows; }

    int blows = 0;
};
void TestNail::Describe(Schema<TestNail>& schema) { schema.NoSettings(); }

struct TestGun final : Component, IShootable, IGun {
    static void Describe(Schema<TestGun>& schema);
    void Shoot() override { ++shots; }
    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::Pistol; }
    // Far below the 30 set for melee in TakeGun, so the damage of a hit shows which of the two was
    // used.
    float Damage() const override { return 1; }

    int shots = 0;
};
void TestGun::Describe(Schema<TestGun>& schema) { schema.NoSettings(); }

class Attack : public HandTest {
protected:
    TestDummy& FaceDummy() { return *Face(R"("TestDummy": {})").GetComponent<TestDummy>(); }
    void Strike() {
        player.Press(Verb::Hit);
        player.Wait(0.5f);
    }
    TestGun& TakeGun() {
        SceneObject& gun = Place("kitchen#cola", AtTheFeet, R"("TestGun": {}, "AttackableAsUsable": {},
            "RangedWeaponAdapter": {"holdToShoot": true, "delayBetweenShots": 0.19, "useMeleeAttack": true,
                                    "meleeDamage": [30, 30]})");
        Take(gun);
        player.LookAt(BeforeTheEyes);
        return *gun.GetComponent<TestGun>();
    }
};
PLAY_BOTH_WAYS(Attack);

TEST_P(Attack, APunchLandsOnceAndOnlyWithinReach) {
    const TestDummy& dummy = FaceDummy();
    player.Press(Verb::Hit);
    EXPECT_TRUE(dummy.hits.empty()) << "the fist is still on its way";
    // Presses again while the first punch is on its way; the two presses must give one hit.
    Strike();

    ASSERT_EQ(dummy.hits.size(), 1);
    const HitParam& hit = dummy.hits[0];
    EXPECT_TRUE(hit.isPlayerCaused && hit.ignoreCooldown && !hit.gameObject);
    EXPECT_NEAR(hit.impulse.z, 10, 0.1f);
    EXPECT_TRUE(hit.damage >= 1 && hit.damage <= 10);
    EXPECT_EQ(dummy.gunEffects, 0);

    dummy.Owner().SetPosition(BeforeTheEyes + Vec3(0.18f, 0, 0));
    Strike();
    EXPECT_EQ(dummy.hits.size(), 2) << "a near miss counts";

    // Further away and out of reach, so the count stays at 2.
    dummy.Owner().SetPosition(BeforeTheEyes + Vector::Forward);
    Strike();
    EXPECT_EQ(dummy.hits.size(), 2);
}

TEST_P(Attack, APunchSmashesABottleOnItsCrate) {
    SceneObject& bottle = Player::Find("Props/Janitor/Bottle");
    bool broken = false;
    bottle.GetComponent<Breakable>()->OnBreak.Add([&] { broken = true; });
    player.PlaceAt(Flat(bottle.Position()) - Vec3(0, 0, 0.7f));
    player.LookAt(bottle);
    Strike();
    EXPECT_TRUE(broken);
}

TEST_P(Attack, ASwungBottleBurstsOnItsLastBlowAndMissesDoNotCount) {
    // The second blow that lands is the one expected to break the bottle, so [2, 3] has to give 2:
    // the upper end is not drawn.
    SceneObject& bottle = Place("bottles#lager", AtTheFeet, R"("MeleeWeaponAdapter": {"hitAmountTillBreak": [2, 3]})");
    bool broken = false;
    bottle.GetComponent<Breakable>()->OnBreak.Add([&] { broken = true; });
    const Image& icon = *Player::Find("Controls/Buttons/Hit/Icon").GetComponent<Image>();
    const Asset<Sprite> fist = icon.GetSprite();
    Take(bottle);
    EXPECT_NE(icon.GetSprite(), fist);

    player.LookAt(BeforeTheEyes);
    // A swing at nothing, before the dummy is placed; it must not use up one of the blows.
    Strike();
    const TestDummy& dummy = FaceDummy();
    Strike();
    EXPECT_FALSE(broken);
    Strike();

    EXPECT_TRUE(broken);
    ASSERT_EQ(dummy.hits.size(), 2);
    EXPECT_EQ(dummy.hits[0].gameObject, &bottle);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(icon.GetSprite(), fist);
}

TEST_P(Attack, AHammerWorksOnWhatTakesOneAndHitsTheRest) {
    Take(Place("kitchen#cola", AtTheFeet, R"("HammerAdapter": {"attackDelay": 0.3}, "TestGun": {})"));
    SceneObject& target = Face(R"("GameObjectItem": {}, "TestDummy": {}, "TestNail": {})");
    const TestDummy& dummy = *target.GetComponent<TestDummy>();
    player.Press(Verb::Hit);
    Strike();
    EXPECT_EQ(target.GetComponent<TestNail>()->blows, 1);
    EXPECT_EQ(dummy.gunEffects, 0);

    // With the nail gone, the same target no longer takes a hammer. The frame in between lets the
    // removal take effect before the next blow.
    target.GetComponent<TestNail>()->Destroy();
    RunFrames(1);
    Strike();
    EXPECT_EQ(dummy.gunEffects, 1) << "a weapon that is a gun hits as one";
    EXPECT_TRUE(dummy.hits.empty());
}

TEST_P(Attack, AGunFiresWhileEitherButtonIsHeldAndClubsWhatIsNear) {
    TestGun& gun = TakeGun();
    for (const Verb verb : {Verb::Hit, Verb::Use}) {
        gun.shots = 0;
        player.Hold(verb);
        // With 0.19 s between shots they fall at 0, 0.19, 0.38, 0.57 and 0.76 s: five within 0.85
        // s, the sixth being due only at 0.95 s.
        player.Wait(0.85f);
        player.Release(verb);
        player.Wait(0.5f);
        EXPECT_EQ(gun.shots, 5);
    }

    const TestDummy& dummy = FaceDummy();
    Strike();
    // Still the five of the last loop pass: with something in reach, the press clubs and does not
    // fire.
    EXPECT_EQ(gun.shots, 5);
    ASSERT_EQ(dummy.hits.size(), 1);
    EXPECT_EQ(dummy.hits[0].damage, 30);
}

TEST_P(Attack, FireStopsOnADropAndOnAReleaseDuringASetPiece) {
    TestGun& gun = TakeGun();
    const auto isFiring = [&] {
        // Counts afresh over 0.5 s, more than two gaps of 0.19 s, so steady fire cannot be missed.
        gun.shots = 0;
        player.Wait(0.5f);
        return gun.shots > 0;
    };
    const Ref<VirtualCamera> view = Spawn(R"({"components": {"VirtualCamera": {}}})").GetComponent<VirtualCamera>();

    player.Hold(Verb::Hit);
    Get<CameraService>().EnterEvent(view);
    // The button goes down before the set piece and comes up during it; the release must still end
    // the fire.
    player.Release(Verb::Hit);
    EXPECT_FALSE(isFiring());
    for (const Verb verb : {Verb::Hit, Verb::Grab, Verb::Throw}) player.Press(verb);
    EXPECT_EQ(gun.shots, 0);
    player.Wait(0.5f);
    ASSERT_EQ(Held(), &gun.Owner());

    Get<CameraService>().ExitEvent(view);
    player.Wait(3);
    player.Hold(Verb::Hit);
    EXPECT_TRUE(isFiring());
    // Hit is still held here, so the fire has to stop because of the drop and not because of a
    // release.
    player.Press(Verb::Grab);
    EXPECT_FALSE(isFiring());
}

}  // namespace
}  // namespace fernwick::test
