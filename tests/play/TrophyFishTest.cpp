#include "engine/audio/AudioSource.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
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

TEST_F(TrophyFish, ACrateDroppedOnItSwingsTheJawButLeavesItOnItsHinge) {
    SceneObject& jaw = Player::Find("Props/Janitor/TrophyFish/Jaw");
    const HingeJoint& hinge = *jaw.GetComponent<HingeJoint>();
    const Vec3 pin = jaw.LocalPosition();
    SceneObject& crate = Spawn(R"({"prefab": "prefabs/props/chores#crate", "position": [9.5, 0.05, -9.4]})");
    player.PlaceAt({9.5f, 0, -10});
    player.LookAt(crate);
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    // Lobbed from the bench's end onto the jaw, which reaches from its hinge to the tip of the mouth along +Z.
    for (int look = 0; look < 2; ++look) {
        player.LookAt(jaw.Position() + Vec3(0, 0.02f, 0.1f));
        player.Wait(0.2f);
    }
    player.Press(Verb::Throw);

    float shifted = 0;
    float opened = 0;
    (void)player.WaitUntil(
        [&] {
            shifted = Max(shifted, Distance(jaw.LocalPosition(), pin));
            opened = Min(opened, hinge.CurrentAngle());
            return false;
        },
        1.5f);
    EXPECT_LT(opened, -12) << "the crate knocked it open";
    EXPECT_LT(shifted, 0.0001f);
    player.TakePicture("trophy_fish_struck");
    EXPECT_TRUE(player.WaitUntil([&] { return jaw.GetComponent<RigidBody>()->IsSleeping(); }, 20)) << "and it rests";
}

}  // namespace
}  // namespace fernwick::test
