/*
 * Checks how requests for less accuracy reach the mixer's bones. Several requests may be held for
 * one hand, the lowest counts, and the bone's multipliers ease towards it over time.
 */
#include "game/actors/body/BodyTest.h"
#include "game/actors/body/ragdoll/RagdollBonesAccuracy.h"

namespace fernwick::test {
namespace {

class BonesAccuracyTest : public BodyTest {};

TEST_F(BonesAccuracyTest, AHandEasesTowardsTheWeakestRequestAndOtherPartsAreLeftAlone) {
    const SceneObject& figure = SpawnFigure();
    RagdollBonesAccuracy& accuracy = *RagdollOf(figure)->RagdollBonesAccuracy();
    const auto multiplier = [&](int bone) { return MixerOf(figure)->Bones()[bone].positionAccuracyMultiplier; };
    // Places in the mixer's list of bones.
    constexpr int LeftHand = 5;
    constexpr int RightHand = 11;

    accuracy.SetValue(accuracy.HandLeft(), 0.8f, 1);
    accuracy.SetValue(accuracy.HandLeft(), 0.2f, 2);
    accuracy.SetValue(BodyPart(), 0, 3);
    RunFrames(1);
    // The gap from 1 to the lower request, 0.2, is 0.8, and one frame closes a sixtieth of it.
    EXPECT_NEAR(multiplier(LeftHand), 1 - 0.8f / 60, 1e-4f) << "a sixtieth of the gap, at one per second";
    RunSeconds(6);
    EXPECT_NEAR(multiplier(LeftHand), 0.2f, 0.01f);
    EXPECT_EQ(MixerOf(figure)->Bones()[LeftHand].rotationAccuracyMultiplier, multiplier(LeftHand));
    EXPECT_EQ(multiplier(RightHand), 1);

    // Raising the second request to 0.9 leaves 0.8 as the lowest, so the hand must ease up again.
    accuracy.SetValue(accuracy.HandLeft(), 0.9f, 2);
    RunSeconds(6);
    EXPECT_NEAR(multiplier(LeftHand), 0.8f, 0.01f) << "a changed request counts anew";
}

}  // namespace
}  // namespace fernwick::test
