/*
 * Strikes a drum and a cymbal and knocks a drumstick against things, checking which sounds start
 * and how the struck parts move and return to rest. The fixture loads a small scene, and the
 * sounds named test# are then counted through Playing. OpenDrum builds a drum with round numbers
 * so the expected scale and offset can be worked out by hand. Knock makes up a collision, so the
 * stick's handler is called directly without simulating a blow.
 */
#include "engine/physics/Collision.h"
#include "engine/scene/Scenes.h"
#include "game/club/audio/DrumSticksAudio.h"
#include "game/club/drums/Drum.h"
#include "support/audio/SoundTest.h"

namespace fernwick {
namespace {

class DrumTest : public engine::test::SoundTest {
protected:
    DrumTest() {
        WriteContent("scenes/Test.json", R"({"children": {
            "Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
            "Eyes": {"components": {"Camera": {}}}}})");
        Scenes::LoadNow("Test");
    }

    static Drum& OpenDrum() {
        return *Spawn(R"({
            "components": {"Drum": {"mainDrumPoint": "Head", "upJoint": "Up", "middleJoint": "Ring", "botJoint": "Bottom",
                "upJointLowerPoint": "UpLow", "botJointLowerPoint": "BottomLow", "mainDrumMaxScale": [1, 3, 1],
                "middleJointMaxScale": [2, 1, 2], "forceInfluenceCurve": [[0, 0], [1, 1]], "forceDetectLimits": [0, 10],
                "hitSound": "test#one"}},
            "children": {"Head": {}, "Ring": {}, "Up": {}, "Bottom": {"position": [0, -1, 0]},
                         "UpLow": {"position": [0, -0.1, 0]}, "BottomLow": {"position": [0, -1.2, 0]}}})")
                    .GetComponent<Drum>();
    }

    /// The stick's knock on something: on the drum, or on an object of its own.
    static Collision Knock(Collider& other, float impulse) {
        // Just the other collider and the impulse are filled in. The tests vary the impulse's size
        // to tell a hard knock from a soft one.
        Collision collision;
        collision.otherCollider = other;
        collision.impulse = {0, impulse, 0};
        return collision;
    }
};

TEST_F(DrumTest, AStrikeSoundsAndPulsesByItsStrengthAndTheDrumComesToRest) {
    Drum& drum = OpenDrum();
    SceneObject& head = *drum.Owner().Find("Head");
    SceneObject& up = *drum.Owner().Find("Up");
    drum.PlayHit(0.7f);  // A force of 7 of 10.
    EXPECT_EQ(Playing("one").size(), 1u);
    RunSeconds(0.15f);
    // Half way, eased out to three quarters of the way: the curve's 0.7 times sin(135°).
    const float a = 0.7f * std::sin(0.75f * Pi);
    // With a mainDrumMaxScale of 3 in y, the head grows by up to 2. Here the factor is 0.7 * 0.707
    // = 0.495, so the scale is about 1.99, and the upper joint has sunk about 0.0495 of its 0.1.
    EXPECT_NEAR(head.LocalScale().y, 1 + 2 * a, 0.02f);
    EXPECT_NEAR(up.LocalPosition().y, -0.1f * a, 0.002f);
    drum.PlayHit(2);  // Clamped, and it cuts the first pulse short.
    RunFrames();
    EXPECT_LT(head.LocalScale().y, 1 + 2 * a) << "the new pulse starts from rest";
    // Longer than the 0.3 s pulse, whose halfway point was at 0.15 s. The comparisons after it are
    // exact, so the end of a pulse must restore the rest pose itself and not merely come near it.
    RunSeconds(0.4f);
    EXPECT_EQ(head.LocalScale(), Vec3(1));
    EXPECT_EQ(up.LocalPosition(), Vec3(0));
    // This joint rests at -1 and not at zero, which shows that the drum returns its parts to where
    // they started.
    EXPECT_EQ(drum.Owner().Find("Bottom")->LocalPosition(), Vec3(0, -1, 0));
}

TEST_F(DrumTest, ACymbalWobblesAsHardAsAFullBlowAtMostAndSoundsEvenAtNone) {
    DrumDisk& cymbal = *Spawn(R"({"components": {"DrumDisk": {"hitSound": "test#one"}}})").GetComponent<DrumDisk>();
    cymbal.PlayHit(3);
    RunSeconds(0.03f);
    const float punched = cymbal.Owner().LocalScale().x;
    EXPECT_GT(punched, 1.02f);
    // A strength of 3 must not push the scale past the 1.15 of a full blow. The small extra allows
    // for rounding.
    EXPECT_LE(punched, 1.15f + 1e-4f);
    cymbal.PlayHit(0);
    EXPECT_EQ(Playing("one").size(), 2u);
    EXPECT_EQ(cymbal.Owner().LocalScale(), Vec3(1)) << "the running wobble is completed";
}

TEST_F(DrumTest, AStickKnocksHardOrSoftButNotOnADrumAndAgainOnceItsDelayHasRunOut) {
    Drum& drum = OpenDrum();
    Collider& drumShell = *Spawn(R"({"components": {"BoxCollider": {}}})").GetComponent<Collider>();
    // The shell has no Drum component of its own. Being parented under the drum is what makes the
    // stick treat it as one.
    drumShell.Owner().SetParent(&drum.Owner());
    Collider& floor = *Spawn(R"({"components": {"BoxCollider": {}}})").GetComponent<Collider>();
    DrumSticksAudio& stick = *Spawn(R"({"components": {"DrumSticksAudio": {
        "defaultHardCollisionSound": "test#two", "defaultSoftCollisionSound": "test#three"}}})")
                                  .GetComponent<DrumSticksAudio>();

    stick.OnCollisionEnter(Knock(drumShell, 2));
    EXPECT_TRUE(Playing("two").empty()) << "a drum sounds only when it is played";
    stick.OnCollisionEnter(Knock(floor, 2));
    // The silent knock on the drum starts the delay too, so this hard knock on the floor is
    // swallowed. After 0.12 s the same knock is heard.
    EXPECT_TRUE(Playing("two").empty()) << "within the drum's knock's delay";
    RunSeconds(0.12f);
    stick.OnCollisionEnter(Knock(floor, 2));
    EXPECT_EQ(Playing("two").size(), 1u);
    RunSeconds(0.2f);
    stick.OnCollisionEnter(Knock(floor, 0.5f));
    EXPECT_EQ(Playing("three").size(), 1u) << "a second knock 0.2 s on sounds too, softly";
}

}  // namespace
}  // namespace fernwick
