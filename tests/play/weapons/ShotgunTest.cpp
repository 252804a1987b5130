#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/pipeline/Camera.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/props/breakables/Breakable.h"
#include "game/weapons/guns/Shotgun.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/support/Taking.h"
#include "support/AllocationCounter.h"

namespace fernwick::test {
namespace {

/// The shotgun from the boxing machine's case in the janitor's room, fired at three guests who stand together at the
/// bar.
class Shotguns : public BothWaysTest {
protected:
    void TakeTheShotgun() { ASSERT_TRUE(TakeFromItsCase(player, "Cases/Boxing/Reward")); }
    /// How many blows each guest took, and how hard the first was: the blows that count, which the regions of his
    /// body (head, body) pass on, not the bones that were hit.
    struct Blows {
        int count = 0;
        Vec3 impulse;
    };
    static void Count(Actor& guest, Blows& blows) {
        for (const Ref<RagdollHitReciever>& receiver : guest.Owner().GetComponentsInChildren<RagdollHitReciever>())
            receiver->OnHit.Add([&blows](const HitParam& hit) {
                if (hit.impactType == ImpactType::Gun && blows.count++ == 0) blows.impulse = hit.impulse;
            });
    }
};
PLAY_BOTH_WAYS(Shotguns);

// Once its flashes, marks and sound have been made by a first shot, a shot into the wall behind the bench, the
// player's view kicked up by it, takes no memory.
TEST_P(Shotguns, AShotAllocatesNothing) {
    TakeTheShotgun();
    // The shot sweeps a ball of 0.45 m from the eye, so it meets whoever stands that close, even beside or behind the
    // player: the stand keeps well off the boss's post by the workbench, where his gestures reached into it, and each
    // shot waits for its sweep to meet nobody, since a guest bruised for the first time paints its skin anew.
    player.PlaceAt({10.0f, 0, -11.44f}, 180);
    player.LookAt(Vec3(10.0f, 1.5f, -14));
    player.Wait(0.2f);
    Shotgun& shotgun = *Get<IHeldItemProvider>().HeldItem().As<Component>()->Owner().GetComponent<Shotgun>();
    const float reach = 12;  // the shotgun's, through the walls as its sweep goes
    const auto nobodyInTheWay = [&] {
        const SceneObject& eye = Get<PlayerCamera>().GetCamera().Owner();
        const Ray ray{eye.Position(), eye.Forward()};
        std::array<RaycastHit, 8> hits;
        const QueryFilter shot(
            LayerMask::Of({"Default", "ActorBodies", "Pickups", "Shards", "Doors", "Interactables", "Socketed"}),
            Triggers::Hit);
        const int count = Physics::SphereCastAll(ray, shotgun.DamageRadius(), hits, reach, shot);
        return std::none_of(hits.begin(), hits.begin() + count,
                            [](const RaycastHit& hit) { return hit.collider->Owner().GetComponentInParent<Actor>(); });
    };
    ASSERT_TRUE(player.WaitUntil(nobodyInTheWay, 10)) << "nobody in the first shot's way";
    player.Press(Verb::Use);
    player.Wait(1);
    ASSERT_TRUE(player.WaitUntil(nobodyInTheWay, 10)) << "nobody in the measured shot's way";
    const engine::test::AllocationWatch watch;
    shotgun.Shoot();
    EXPECT_EQ(watch.Count(), 0u);
    watch.WriteFirst();
}

TEST_P(Shotguns, OneShotHitsEachOfThreeGuestsAndShattersTheBottleBehindThem) {
    TakeTheShotgun();
    // Three abreast before the bar, half a metre apart, facing the player 4 m off, a beer on the counter behind them.
    const SceneObject& beer = Player::Find("Props/Hall/Beer1");
    const Vec3 middle = Flat(beer.Position()) + Vec3(-0.7f, 0, 0);
    const std::array<Actor*, 3> guests{&Guest("Sailor"), &Guest("Hostess"), &Guest("Skater")};
    std::array<Blows, 3> blows;
    for (size_t i = 0; i < guests.size(); ++i) {
        guests[i]->MoveableTransform().SetPosition(middle + Vec3(0, 0, (float(i) - 1) * 0.5f));
        guests[i]->MoveableTransform().SetRotation(Euler(0, 270, 0));
        Count(*guests[i], blows[i]);
    }
    bool broken = false;
    beer.GetComponent<Breakable>()->OnBreak.Add([&] { broken = true; });
    player.PlaceAt(middle + Vec3(-4, 0, 0), 90);
    player.Wait(0.3f);
    player.LookAt(Vec3(beer.Position().x, 1.15f, middle.z));
    player.Wait(0.1f);

    player.Press(Verb::Use);
    player.Wait(0.3f);
    for (size_t i = 0; i < guests.size(); ++i) {
        // Once for each region of the body that the shot reaches, however many of its bones are hit.
        EXPECT_TRUE(blows[i].count >= 1 && blows[i].count <= 3) << guests[i]->Owner().Name() << ": " << blows[i].count;
        EXPECT_GT(blows[i].impulse.x, 20) << guests[i]->Owner().Name() << " is pushed away from the player";
    }
    EXPECT_TRUE(broken) << "the beer on the counter behind them";
    player.Wait(0.3f);
    player.TakePicture("guns_shotgun_three_guests");
}

TEST_P(Shotguns, NothingBeyondTheReachIsTouched) {
    TakeTheShotgun();
    const SceneObject& beer = Player::Find("Props/Hall/Beer1");
    bool broken = false;
    beer.GetComponent<Breakable>()->OnBreak.Add([&] { broken = true; });
    // Something about the spot shoves the player a little aside and forward as he is put there, by as much as 0.3 m
    // depending on where he comes from: far enough back that he stays beyond the reach however he lands.
    player.PlaceAt(Flat(beer.Position()) + Vec3(-12.9f, 0, 0), 90);
    player.Wait(0.3f);
    player.LookAt(beer);
    player.Wait(0.1f);
    player.Press(Verb::Use);
    player.Wait(0.3f);
    EXPECT_FALSE(broken) << "12.9 m off";

    player.PlaceAt(Flat(beer.Position()) + Vec3(-11, 0, 0), 90);
    player.Wait(0.9f);
    player.LookAt(beer);
    player.Wait(0.1f);
    player.Press(Verb::Use);
    player.Wait(0.3f);
    EXPECT_TRUE(broken) << "11 m off";
}

TEST_P(Shotguns, TheShotThrowsThePlayersViewUpAndItSwingsBack) {
    TakeTheShotgun();
    const SceneObject& eye = Get<PlayerCamera>().GetCamera().Owner();
    const auto pitch = [&eye] { return std::asin(std::clamp(eye.Forward().y, -1.0f, 1.0f)) * RadToDeg; };
    player.Wait(0.3f);
    const float before = pitch();
    player.Press(Verb::Use);
    float highest = before;
    for (int frame = 0; frame < 10; ++frame) {
        player.Wait(0.02f);
        highest = std::max(highest, pitch());
    }
    EXPECT_GT(highest - before, 2.5f) << "degrees up within 0.2 s of the shot";
    player.Wait(0.4f);
    EXPECT_NEAR(pitch(), before, 0.2f) << "settled half a second on";
}

}  // namespace
}  // namespace fernwick::test
