#include "engine/physics/RigidBody.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/suction/SuckPistoll.h"
#include "game/weapons/suction/SuckPistollBullet.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/weapons/PegboardGun.h"

namespace fernwick::test {
namespace {

/// The suction pistol from the janitor's pegboard, shot at the wall behind the bench.
class SuctionPistols : public PegboardGunTest {
protected:
    void TakeThePistol() {
        SceneObject* const taken = Take("Props/Janitor/SuctionPistol1");
        ASSERT_TRUE(taken);
        pistol = taken->GetComponent<SuckPistoll>();
        ASSERT_TRUE(pistol->IsLoaded());
    }

    Ref<SuckPistoll> pistol;
};
PLAY_BOTH_WAYS(SuctionPistols);

TEST_P(SuctionPistols, TheDartSticksToTheWallAndTheNextPressFliesItHomeAtAMetreASecond) {
    TakeThePistol();
    SuckPistollBullet& dart = *pistol->Bullet();
    // Three metres off, the boss out of the way: a dart that meets a wall within its first fifth of a second
    // bounces off.
    Player::Find("Actors/Owner/Boss").GetComponent<Actor>()->MoveableTransform().SetPosition({6.2f, 0, -9.0f});
    player.PlaceAt({9.0f, 0, -9.9f}, 180);
    player.LookAt(Vec3(9.0f, 1.4f, -14));
    player.Wait(0.1f);
    player.Press(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return dart.IsConnected(); }, 1)) << "stuck";
    EXPECT_FALSE(pistol->IsLoaded());
    player.Wait(0.5f);
    const Vec3 stuck = dart.Owner().Position();
    EXPECT_LT(stuck.z, -13.3f) << "on the wall";
    EXPECT_NEAR(stuck.y, 1.3f, 0.25f) << "a little below the crosshair, as it drops on its way";
    player.Wait(1);
    EXPECT_LT(Distance(dart.Owner().Position(), stuck), 0.01f) << "it stays there";
    // A closer look, and back.
    player.PlaceAt({stuck.x - 0.3f, 0, stuck.z + 1.1f}, 180);
    player.LookAt(stuck);
    player.Wait(0.2f);
    player.TakePicture("guns_suction_dart_on_wall");
    player.PlaceAt({9.0f, 0, -9.9f}, 180);
    player.Wait(0.2f);

    // Called back: it comes off and flies home along the way it went, taking as long as it is far.
    const float far = Distance(stuck, pistol->Owner().Position());
    ASSERT_GT(far, 1.2f);
    player.Press(Verb::Use);
    player.Wait(0.2f);
    EXPECT_FALSE(dart.IsConnected()) << "pulled off";
    EXPECT_TRUE(pistol->IsReturning());
    player.Wait(far * 0.5f);
    // A press on its way neither starts the flight again nor shoots.
    const Vec3 halfway = dart.Owner().Position();
    player.Press(Verb::Use);
    player.Wait(0.2f);
    EXPECT_FALSE(pistol->IsLoaded());
    EXPECT_LT(Distance(dart.Owner().Position(), pistol->Owner().Position()),
              Distance(halfway, pistol->Owner().Position()))
        << "still on its way home";
    EXPECT_GT(Distance(dart.Owner().Position(), stuck), 0.3f);
    ASSERT_TRUE(player.WaitUntil([&] { return pistol->IsLoaded(); }, far)) << "home";
    EXPECT_EQ(dart.Owner().Parent(), pistol->Owner().Find("FirePoint").Get()) << "in the barrel again";

    // And it goes again.
    player.Press(Verb::Use);
    EXPECT_TRUE(player.WaitUntil([&] { return dart.IsConnected(); }, 1)) << "stuck once more";
}

// A guest is nothing that the dart sticks to. Shot at a standing guest's chest from two metres, it stops at him,
// however his idling moves his body, and drops at his feet rather than flying on through him (where, still falling
// fast, it may stick to the floor).
TEST_P(SuctionPistols, TheDartStopsAtAStandingGuestsChestAndDropsAtHisFeet) {
    TakeThePistol();
    SuckPistollBullet& dart = *pistol->Bullet();
    Actor& sailor = Guest("Sailor");
    ASSERT_TRUE(PutAt(sailor, {7.6f, 0, -12.0f}, Euler(0, -90, 0)));
    player.PlaceAt({5.6f, 0, -12.0f}, 90);
    player.Wait(0.5f);
    // It leaves the barrel below the eye and drops on its way: aimed a hand's breadth over his chest bone, it strikes
    // the middle of his chest.
    const Vec3 aim = sailor.Owner().Find("Body/**/Chest")->Position() + Vec3(0, 0.3f, 0.1f);
    player.LookAt(aim);
    player.Wait(0.05f);
    player.LookAt(aim);
    player.Press(Verb::Use);
    const auto ahead = [&] { return dart.Owner().Position().x - Feet(sailor).x; };
    ASSERT_TRUE(player.WaitUntil([&] { return ahead() > -0.25f; }, 0.5f)) << "it reaches him";
    float farthest = ahead();
    const bool landed = player.WaitUntil(
        [&] {
            farthest = std::max(farthest, ahead());
            return Length(dart.Rigidbody()->Velocity()) < 0.1f && dart.Owner().Position().y < 0.1f;
        },
        2);
    ASSERT_TRUE(landed) << "it comes to rest on the floor";
    EXPECT_LT(farthest, 0) << "never past the middle of him";
    EXPECT_LT(FlatDistance(dart.Owner().Position(), Feet(sailor)), 0.6f) << "at his feet";
    EXPECT_FALSE(Machine(sailor).IsState(ActorStates::Knockout)) << "and no blow";
    player.PlaceAt(Flat(dart.Owner().Position()) + Vec3(-0.5f, 0, -0.25f), 60);
    player.LookAt(dart.Owner());
    player.Wait(0.1f);
    player.TakePicture("guns_suction_dart_at_a_guests_feet");
}

}  // namespace
}  // namespace fernwick::test
