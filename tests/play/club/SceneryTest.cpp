#include "engine/animation/Animator.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class Scenery : public PlayTest {};

TEST_F(Scenery, TheFishTurnWhileThePlayerWatchesAndRestWhileTheTankIsOutOfSight) {
    SceneObject& tank = Player::Find("Aquarium/Tank");
    Animator& fish = *tank.GetComponent<Animator>();
    const auto turned = [&] { return fish.CurrentState(0).normalizedTime; };
    // Face to face with the glass, where the bubbles rise.
    const Vec3 water = Player::Find("Aquarium/Bubbles").Position() + Vec3(0, 0.4f, 0);
    player.PlaceAt(Flat(water) + Vec3(2.6f, 0, 0));
    player.LookAt(water);
    // They swim from the start, and go on in view once they have had time to settle.
    player.Wait(1.5f);
    const float seen = turned();
    EXPECT_GT(seen, 0);
    player.Wait(2);
    EXPECT_NEAR(turned() - seen, 2.0f / 48, 0.01f) << "two seconds of the round";
    Player::TakePicture("fish");

    // With the player's back to the tank they stay where they are, and swim on from there once it is seen again.
    player.Turn({180, 0});
    player.Wait(0.2f);
    const float left = turned();
    player.Wait(3);
    EXPECT_FLOAT_EQ(turned(), left);
    player.Turn({180, 0});
    player.Wait(1);
    EXPECT_NEAR(turned() - left, 0.8f / 48, 0.01f);
}

}  // namespace
}  // namespace fernwick::test
