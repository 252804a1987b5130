#include "engine/audio/AudioSource.h"
#include "engine/physics/HingeJoint.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

using TrophyFish = PlayTest;

TEST_F(TrophyFish, AgentPouredIntoItsMouthPushesTheJawDownAndItGarglesTillTheJawShutsAgain) {
    SceneObject& fish = Player::Find("Props/Janitor/TrophyFish");
    const HingeJoint& jaw = *fish.Find("Jaw")->GetComponent<HingeJoint>();
    SceneObject& gargle = *fish.Find("**/Gargle");
    player.Wait(1);
    EXPECT_GT(jaw.CurrentAngle(), -4) << "shut at rest";

    player.TakeFromShop("Agent");
    ASSERT_TRUE(player.WalkTo(Vec3(9.85f, 0, -10.45f), 0.1f));
    // The bottle is in the right hand and its stream falls: aim a little above the mouth and to its left.
    player.LookAt(fish.Find("**/Mouth")->Position() + Vec3(0, 0.1f, 0.15f));
    player.Hold(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return jaw.CurrentAngle() < -15; }, 3)) << jaw.CurrentAngle();
    EXPECT_TRUE(gargle.IsActive());
    EXPECT_TRUE(gargle.GetComponent<AudioSource>()->IsPlaying());
    player.TakePicture("trophy_fish_gargling");

    // Let go and turned away, the bottle's dribble falls on the bench instead.
    player.Release(Verb::Use);
    player.Turn({-70, 0});
    ASSERT_TRUE(player.WaitUntil([&] { return jaw.CurrentAngle() > -4; }, 3)) << "the spring shuts it";
    ASSERT_TRUE(player.WaitUntil([&] { return !gargle.IsActive(); }, 2)) << "its last bubbles gone";
    player.Wait(1);
    EXPECT_FALSE(gargle.IsActive()) << "with nothing more poured in";
}

}  // namespace
}  // namespace fernwick::test
