/*
 * Holds a finger on one restroom dryer's button and checks that the blowing loop starts beside
 * that button and ends once the finger lifts.
 */
#include "engine/audio/Audio.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class HandDryers : public PlayTest {};

TEST_F(HandDryers, BlowForAsLongAsAFingerHoldsTheirButton) {
    const AudioEventId blowing = AudioEventId::Of("sounds/fixtures#dryer_loop");
    const SceneObject& button = Player::Find("Club/Restroom/Dryer1/Button");
    player.PlaceAt({-8.2f, 0, -9.4f}, 180);
    player.LookAt(button);
    player.Wait(0.5f);
    EXPECT_TRUE(Audio::Playing(blowing).empty());

    player.HoldFinger(button);
    player.Wait(1.5f);
    const std::vector<AudioInstance> playing = Audio::Playing(blowing);
    ASSERT_EQ(playing.size(), 1u) << "only the dryer under the finger";
    // One loop alone could be another dryer's, so its place is checked too; the ASSERT above keeps
    // front() off an empty list.
    EXPECT_LT(Distance(playing.front().Position(), button.Position()), 0.3f);
    player.TakePicture("hand_dryer");

    player.LiftFinger();
    player.Wait(0.8f);
    EXPECT_TRUE(Audio::Playing(blowing).empty());
}

}  // namespace
}  // namespace fernwick::test
