#include "game/actors/body/health/FightTarget.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/fights/ActorShotState.h"
#include "game/guests/fights/FightCreator.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/guns/Pistol.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

int StateOf(const Actor& guest) { return Machine(guest).CurrentStateID(); }

/// Howard, one of the evening's toughs with a pistol in his pocket, chatting in the west of the hall, and the player
/// with the janitor's pistol, who fires it into the floor near him.
class ArmedGuests : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    ArmedGuests() : PlayTest(GetParam(), Crowd::In) {}

    Actor& Howard() { return Guest("Howard"); }
    ActorShotState& ShotState() { return *Player::Find("Howard/States/Shot").GetComponent<ActorShotState>(); }

    /// Takes the pistol from the bench, stands `distance` metres east of Howard facing him, and fires at the floor
    /// between them. He is outraged at once and draws two seconds later.
    void ProvokeFrom(float distance) {
        player.PlaceAt({9.8f, 0, -11.44f}, 90);
        player.LookAt("Props/Janitor/Pistol1");
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        ASSERT_TRUE(Get<IHeldItemProvider>().HeldItem()) << "the janitor's pistol";
        const Vec3 feet = Feet(Howard());
        player.PlaceAt(feet + Vec3(distance, 0, 0), 270);
        player.Wait(0.2f);
        // At bare floor: with a stain under the crosshair, the use button fetches the tool for it instead.
        const ItemFinderService& finder = Get<ItemFinderService>();
        for (const Vec3& aim :
             {Vec3(0.5f, 0, 0.3f), Vec3(0.5f, 0, -0.3f), Vec3(0.3f, 0, 0.45f), Vec3(0.3f, 0, -0.45f)}) {
            player.LookAt(feet + distance * aim);
            player.Wait(0.1f);
            if (!finder.LookAtItem()) break;
        }
        ASSERT_FALSE(finder.LookAtItem()) << "a bare bit of floor to fire at, not " << finder.LookAtObject()->Path();
        player.Press(Verb::Use);
        ASSERT_TRUE(player.WaitUntil([&] { return StateOf(Howard()) == int(ActorStates::Disarmed); }, 0.5f))
            << "outraged, not running: " << StateOf(Howard()) << " at " << Distance(Feet(Howard()), player.Position());
        ASSERT_TRUE(player.WaitUntil([&] { return StateOf(Howard()) == int(ActorStates::Shot); }, 3));
        ASSERT_TRUE(player.WaitUntil([&] { return bool(ShotState().Gun()); }, 0.5f)) << "a pistol in his hand";
        StartCounting();
    }

    /// Counts Howard's shots and those of them that hurt the player, whose health is put back after each.
    void StartCounting() {
        Pistol& gun = *ShotState().Gun()->Owner().GetComponent<Pistol>();
        gun.OnShoot.Add([this] {
            ++shots;
            if (std::exchange(hurt, false)) ++hits;
        });
        FightTarget& target = *Get<FightCreator>().PlayerFightTarget();
        HealthContainer& health = *target.Owner().GetComponent<HealthContainer>();
        target.OnTakeDamage.Add([this, &health](float) {
            hurt = true;
            health.ResetHealth();
        });
    }

    /// Waits until Howard has fired this many more shots.
    bool WaitForShots(int count, float seconds) {
        const int until = shots + count;
        return player.WaitUntil([&] { return shots >= until; }, seconds);
    }

    int shots = 0;
    int hits = 0;
    bool hurt = false;
};
PLAY_BOTH_WAYS(ArmedGuests);

// Point-blank most of his shots hurt, and he stands his ground. His fight lasts ten seconds from his first aim with
// a pause of up to a second before each shot, so it holds anything from thirteen shots to twenty-odd as the evening's
// dice fall, and the hurt is counted over the whole of it.
TEST_P(ArmedGuests, AToughShotNearDrawsAndShootsBack) {
    ProvokeFrom(2);
    player.LookAt(*Howard().Owner().Find("Body/**/Head"));
    float farthest = 0;
    ShotState().Gun()->Owner().GetComponent<Pistol>()->OnShoot.Add(
        [&] { farthest = std::max(farthest, Distance(Feet(Howard()), player.Position())); });
    ASSERT_TRUE(WaitForShots(6, 8));
    player.TakePicture("guns_armed_guest_shoots");
    const SceneObject& muzzle = ShotState().Gun()->Owner().GetComponent<Pistol>()->ShotOrigin();
    EXPECT_GT(Dot(muzzle.Forward(), Normalized(player.EyePosition() - muzzle.Position())), std::cos(10 * DegToRad))
        << "the pistol held out at the player";
    ASSERT_TRUE(player.WaitUntil([&] { return StateOf(Howard()) != int(ActorStates::Shot); }, 14))
        << "his fight over; " << shots << " shots";
    // Fewer than twelve shots in the fight come on under one evening in ten thousand.
    EXPECT_GE(shots, 12);
    // About eight in ten hurt, his gun some 1.6 m from the player's head: fewer than 6 in 14 on under one evening in
    // a thousand, while all of them hurt on a few in a hundred, so only the low side is held.
    EXPECT_GE(14 * hits, 6 * shots) << hits << " of " << shots << " shots hurt";
    EXPECT_LT(farthest, 2.5f) << "he stood his ground";
}

// A slab of wall between them stops the hurt but not the shooting. His fight lasts ten seconds from his first aim,
// some sixteen shots, so the wall goes up after his second.
TEST_P(ArmedGuests, AWallBetweenStopsTheHurtButNotTheShooting) {
    ProvokeFrom(2);
    player.LookAt(*Howard().Owner().Find("Body/**/Head"));
    ASSERT_TRUE(WaitForShots(2, 4));
    const Vec3 middle = (Feet(Howard()) + player.Position()) * 0.5f;
    Spawn(fmt::format(R"({{"layer": "Default", "position": [{}, 1.5, {}],
                          "components": {{"BoxCollider": {{"size": [0.2, 3, 3]}}}}}})",
                      middle.x, middle.z));
    const int hitsBefore = hits;
    ASSERT_TRUE(WaitForShots(6, 8)) << "he still fires; state " << StateOf(Howard()) << " shots " << shots;
    EXPECT_EQ(hits, hitsBefore) << "through the wall";
}

// Backed off to nearly 5 m, he stands his ground and seldom hurts.
TEST_P(ArmedGuests, FromFiveMetresFewShotsHurt) {
    ProvokeFrom(2);
    const Vec3 feet = Feet(Howard());
    player.PlaceAt(feet + Vec3(4.8f, 0, 0), 270);
    player.LookAt(*Howard().Owner().Find("Body/**/Head"));
    const int hitsBefore = hits;
    const int shotsBefore = shots;
    ASSERT_TRUE(WaitForShots(12, 12));
    // About one in four, his gun 4.3 m from the player's head (6 of 12 on one evening in thirteen); more than 8
    // on under one in a thousand, where from 2 m he hurts with nine in twelve.
    EXPECT_LE(hits - hitsBefore, 8) << shots - shotsBefore << " shots";
    EXPECT_LT(Distance(Feet(Howard()), feet), 0.5f) << "no nearer";
}

// Taken from his hand, his pistol fires no more, neither for him nor for the player. Startled, he fights on with his
// fists; the next time he is provoked he is outraged first, and only then draws another.
TEST_P(ArmedGuests, HisPistolTakenFromHisHandFiresNoMoreAndHeFightsOnByHand) {
    ProvokeFrom(2);
    ASSERT_TRUE(WaitForShots(1, 3));
    player.Press(Verb::Throw);
    player.Wait(0.3f);
    SceneObject& gun = ShotState().Gun()->Owner();
    player.LookAt(gun);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
            return held && &held->Owner() == &gun;
        },
        0.5f))
        << "his pistol in the player's hand";
    // From the moment it is in the hand: while the player looks at it, he may still fire it.
    int takenShots = 0;
    gun.GetComponent<Pistol>()->OnShoot.Add([&] { ++takenShots; });
    EXPECT_TRUE(player.WaitUntil([&] { return StateOf(Howard()) == int(ActorStates::ActorFight); }, 2)) << "fists";
    EXPECT_FALSE(ShotState().Gun());
    const int before = shots;
    player.Wait(2);
    EXPECT_EQ(shots, before);
    EXPECT_EQ(takenShots, 0) << "nobody fires the taken one";

    // His fists' fight over, a shot near him again: the outrage, then another pistol.
    Machine(Howard()).ChangeState(ActorStates::ReturnToFirstState);
    player.Wait(0.5f);
    player.LookAt(Feet(Howard()) + Vec3(1, 0, 0.6f));
    player.Press(Verb::Use);
    EXPECT_TRUE(player.WaitUntil([&] { return StateOf(Howard()) == int(ActorStates::Disarmed); }, 0.5f));
    EXPECT_TRUE(player.WaitUntil([&] { return StateOf(Howard()) == int(ActorStates::Shot); }, 3));
    EXPECT_TRUE(player.WaitUntil([&] { return ShotState().Gun() && &ShotState().Gun()->Owner() != &gun; }, 1))
        << "another pistol";
}

}  // namespace
}  // namespace fernwick::test
