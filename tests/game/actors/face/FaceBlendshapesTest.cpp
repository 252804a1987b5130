/*
 * Checks how wishes for face channels become weights on the meshes, and how emotions rise and fall
 * through them. Each writer sets a channel under its own number, and the largest wish is shown,
 * eased by any damping channel and by the limiter. The emotions module is one more such writer: it
 * moves its wishes over time, so tests let time run and then read the weights. Wishes run from 0
 * to 1 and weights from 0 to 100.
 */
#include "game/actors/face/FaceTest.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "support/AllocationCounter.h"

namespace fernwick {
namespace {

class FaceBlendshapesTest : public FaceTest {
protected:
    FaceBlendshapesModule& Module(std::string_view settings = "{}") {
        Actor& actor = NewFace(fmt::format(R"("FaceBlendshapesModule": {})", settings));
        return *actor.GetModule<FaceBlendshapesModule>();
    }
};

TEST_F(FaceBlendshapesTest, AChannelShowsTheLargestWishOnEveryMeshThatHasIt) {
    FaceBlendshapesModule& module = Module();
    module.SetBlendshapeValue(FaceBlendshapes::Smile, 0.3f, 1);
    // The last argument tells the writers apart. Wishes of 0.3 and 0.8 show as 80, the larger and
    // not the sum, and the first is still kept for when the second goes.
    module.SetBlendshapeValue(FaceBlendshapes::Smile, 0.8f, 2);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Smile"), 80);
    EXPECT_FLOAT_EQ(WeightOf(*body, "Smile"), 80);
    EXPECT_EQ(WeightOf(*face, "smile"), 0);  // letter case counts
    module.SetBlendshapeValue(FaceBlendshapes::Smile, 0, 2);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Smile"), 30);
    EXPECT_FLOAT_EQ(module.GetBlendshapeValue(FaceBlendshapes::Smile, 1), 0.3f);
    // A writer that has never set the channel reads as 0.
    EXPECT_EQ(module.GetBlendshapeValue(FaceBlendshapes::Smile, 3), 0);
    EXPECT_FLOAT_EQ(module.GetBlendshapeMaxValue(FaceBlendshapes::Smile), 0.3f);

    module.SetBlendshapeValue(FaceBlendshapes::Blink_L, 1, 1);  // only the face has it
    EXPECT_FLOAT_EQ(WeightOf(*face, "Blink_L"), 100);
    // None is no channel: a wish for it is dropped, so its largest value stays 0.
    module.SetBlendshapeValue(FaceBlendshapes::None, 1, 1);
    EXPECT_EQ(module.GetBlendshapeMaxValue(FaceBlendshapes::None), 0);
    EXPECT_EQ(module.GetBlendshapeID(FaceBlendshapes::Tits_Max), 1);  // of the first mesh that has it
    EXPECT_EQ(module.GetBlendshapeID(FaceBlendshapes::Ass_Max), -1);
    EXPECT_EQ(module.GetBlendshapeID(FaceBlendshapes::None), -1);
}

TEST_F(FaceBlendshapesTest, ADampingChannelScalesTheChannelsItNames) {
    // Each named channel is multiplied by 1 minus the damper's value times the multiplier. A full
    // Smile at 0.5 leaves half: Blink_L goes from 100 to 50 and Blink_R from 80 to 40.
    FaceBlendshapesModule& module = Module(
        R"({"blendshapeSubracts": [{"minuend": ["Blink_L", "Blink_R"], "subtrahend": "Smile", "multiplier": 0.5}]})");
    module.SetBlendshapeValue(FaceBlendshapes::Smile, 1, 1);
    module.SetBlendshapeValue(FaceBlendshapes::Blink_L, 1, 2);
    module.SetBlendshapeValue(FaceBlendshapes::Blink_R, 0.8f, 2);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Blink_L"), 50);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Blink_R"), 40);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Smile"), 100);  // the damper itself is whole
}

TEST_F(FaceBlendshapesTest, TheLimiterEasesEveryChannelAndComesBack) {
    FaceBlendshapesModule& module = Module();
    // The limiter eases down to 0.5 and is there by 0.6 seconds. After another 1.2 it has come all
    // the way back to 1.
    module.SetBlendShapeExtraLimiterForTime(0.5f, 1);
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(module.BlendShapeExtraLimiter(), 0.5f);
    module.SetBlendshapeValue(FaceBlendshapes::Angry, 1, 1);
    // The limiter scales what is shown: a full wish of 1 times 0.5 gives 50.
    EXPECT_FLOAT_EQ(WeightOf(*face, "Angry"), 50);
    RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(module.BlendShapeExtraLimiter(), 1);
}

TEST_F(FaceBlendshapesTest, AMeshSwapFindsTheShapesAgain) {
    FaceBlendshapesModule& module = Module();
    module.SetBlendshapeValue(FaceBlendshapes::Sad, 0.5f, 1);
    // The new mesh numbers its shapes otherwise: Sad is first where it was fifth.
    face->SetSharedMesh(ShapedMesh({"Sad", "Angry"}));
    // Only Angry is written after the swap, yet Sad must show its earlier 0.5 on the new mesh too.
    // Wishes are kept by channel and not by a mesh's numbering, and an index left from the old
    // mesh would move the wrong shape.
    module.SetBlendshapeValue(FaceBlendshapes::Angry, 0.25f, 1);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Angry"), 25);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Sad"), 50);
    module.SetBlendshapeValue(FaceBlendshapes::Sad, 0.75f, 1);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Sad"), 75);
    EXPECT_EQ(module.GetBlendshapeID(FaceBlendshapes::Sad), 0);
}

TEST_F(FaceBlendshapesTest, ResettingTheCacheForgetsEveryWriter) {
    FaceBlendshapesModule& module = Module();
    module.SetBlendshapeValue(FaceBlendshapes::Smile, 0.9f, 1);
    module.ResetCache();
    EXPECT_EQ(module.GetBlendshapeMaxValue(FaceBlendshapes::Smile), 0);
    // If the first writer's 0.9 were still held, it would win over this 0.2 and the mesh would
    // show 90.
    module.SetBlendshapeValue(FaceBlendshapes::Smile, 0.2f, 2);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Smile"), 20);
}

class EmotionsTest : public FaceTest {
protected:
    EmotionsTest() {
        Actor& actor = NewFace(R"("FaceBlendshapesModule": {}, "EmotionsModule": {})");
        emotions = actor.GetModule<EmotionsModule>();
        faceModule = actor.GetModule<FaceBlendshapesModule>();
    }

    Ref<EmotionsModule> emotions;
    Ref<FaceBlendshapesModule> faceModule;
};

TEST_F(EmotionsTest, AnEmotionRisesHoldsFallsAndGoes) {
    emotions->ChangeEmotion(FaceBlendshapes::Smile, 1, 2);  // half a second up, a second held, half down
    RunSeconds(0.25f);
    // At a speed of 2 a quarter of a second covers half the way, so the weight is near 50.
    EXPECT_NEAR(WeightOf(*face, "Smile"), 50, 5);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Smile"), 100);
    RunSeconds(0.8f);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Smile"), 100);
    EXPECT_TRUE(emotions->HasEmotion(FaceBlendshapes::Smile));
    RunSeconds(0.5f);
    EXPECT_LT(WeightOf(*face, "Smile"), 60);
    RunSeconds(0.5f);
    EXPECT_EQ(WeightOf(*face, "Smile"), 0);
    EXPECT_FALSE(emotions->HasEmotionAny());
}

TEST_F(EmotionsTest, NoneFadesEveryHeldEmotionAndOthersStayHeldTogether) {
    emotions->ChangeEmotion(FaceBlendshapes::Smile);
    emotions->ChangeEmotion(FaceBlendshapes::Angry);
    RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Smile"), 100);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Angry"), 100);
    // At a speed of 4 a full emotion needs a quarter of a second to fade. After 0.1 seconds both
    // are on their way down and still count as held, and after 0.4 both are gone.
    emotions->ChangeEmotion(FaceBlendshapes::None, EmotionsModule::Forever, 4);
    RunSeconds(0.1f);
    EXPECT_TRUE(emotions->HasEmotion(FaceBlendshapes::Smile));
    EXPECT_LT(WeightOf(*face, "Angry"), 100);
    RunSeconds(0.3f);
    EXPECT_FALSE(emotions->HasEmotionAny());
    EXPECT_EQ(WeightOf(*face, "Smile"), 0);
}

TEST_F(EmotionsTest, EveryChannelHeldAtOnceTakesNoNewMemory) {
    const auto all = [](const auto& each) {
        for (int channel = 1; channel < FaceBlendshapesCount; ++channel) each(static_cast<FaceBlendshapes>(channel));
    };
    // One at a time first, each gone before the next, as a face's writers make their room.
    all([&](FaceBlendshapes channel) {
        // At a speed of 20 each takes 0.05 seconds to rise, 0.05 held and 0.05 to fall, so 0.3
        // seconds sees it gone and no two overlap.
        emotions->ChangeEmotion(channel, 0.05f, 20);
        RunSeconds(0.3f);
    });
    ASSERT_FALSE(emotions->HasEmotionAny());
    // Counting begins after the warm-up. The room made for one emotion at a time must then be
    // enough for all of them together, which the warm-up itself never needed.
    const test::AllocationCounter allocations;
    all([&](FaceBlendshapes channel) { emotions->ChangeEmotion(channel, 0.1f, 20); });
    RunSeconds(0.05f);
    EXPECT_TRUE(emotions->HasEmotion(FaceBlendshapes::Smile) && emotions->HasEmotion(FaceBlendshapes::Ass_Max));
    RunSeconds(0.5f);
    EXPECT_FALSE(emotions->HasEmotionAny());
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(EmotionsTest, AddingAFadingEmotionTurnsItRound) {
    emotions->ChangeEmotion(FaceBlendshapes::Sad);
    RunSeconds(1.1f);
    emotions->RemoveEmotion(FaceBlendshapes::Sad);
    RunSeconds(0.5f);
    const float low = WeightOf(*face, "Sad");
    EXPECT_NEAR(low, 50, 5);
    emotions->AddEmotion(FaceBlendshapes::Sad);
    // The turn starts from where the weight stands, not from zero: a quarter of a second at the
    // default speed of 1 adds 25 to the 50 or so that was left.
    RunSeconds(0.25f);
    EXPECT_NEAR(WeightOf(*face, "Sad"), low + 25, 5);
}

TEST_F(EmotionsTest, RemovingAnEmotionNeverHeldGoesQuietly) {
    faceModule->SetBlendshapeValue(FaceBlendshapes::Angry, 0.4f, 99);
    emotions->RemoveEmotion(FaceBlendshapes::Angry);
    // Removing an emotion that was never held enters it as one already fading, so it counts as
    // held until the next frames clear it away.
    EXPECT_TRUE(emotions->HasEmotion(FaceBlendshapes::Angry));
    RunFrames(2);
    EXPECT_FALSE(emotions->HasEmotion(FaceBlendshapes::Angry));
    EXPECT_FLOAT_EQ(WeightOf(*face, "Angry"), 40);  // another writer's wish stands
}

TEST_F(EmotionsTest, ABlinkOnTopOfASmileOnlyClosesFurther) {
    emotions->ChangeEmotion(FaceBlendshapes::Blink_L);
    faceModule->SetBlendshapeValue(FaceBlendshapes::Blink_L, 0.2f, 7);
    RunSeconds(1.1f);
    // The emotion's 1 and the other writer's 0.2 do not add up to more than 100. When the other
    // writer goes back to 0, the emotion still holds the lid shut.
    EXPECT_FLOAT_EQ(WeightOf(*face, "Blink_L"), 100);
    faceModule->SetBlendshapeValue(FaceBlendshapes::Blink_L, 0, 7);
    EXPECT_FLOAT_EQ(WeightOf(*face, "Blink_L"), 100);
}

}  // namespace
}  // namespace fernwick
