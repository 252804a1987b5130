/*
 * Checks how a comparer scores painted pixels against a mask, as the share of the mask's pixels
 * that the paint has reached. The mask is one pixel high and the paint is one flat colour, so the
 * expected score can be counted by hand. The score arrives through a read-back that may take
 * several frames, so Update has to be called repeatedly until the comparer is no longer outdated.
 */
#include "PaintingTest.h"
#include "support/ExpectedError.h"

namespace fernwick::test {
namespace {

class TextureComparerTest : public EngineTest {
protected:
    // The width is the byte count divided by the channels, so 8 bytes in 4 channels give 2 pixels.
    // It must be taken before the bytes are moved away. Mipmaps are off because the comparer
    // throws on a mask that has them.
    static Asset<Texture> Row(int channels, std::vector<uint8_t> bytes) {
        Bitmap bitmap(static_cast<int>(bytes.size()) / channels, 1, channels);
        bitmap.bytes = std::move(bytes);
        return std::make_shared<Texture>(std::move(bitmap), Sampling{.mipmaps = false});
    }

    static float Measure(BaseTextureComparer& comparer) {
        comparer.MarkOutdated();
        EXPECT_TRUE(RunUntil([&] {
            comparer.Update();
            return !comparer.IsOutdated();
        }));
        return comparer.Similarity();
    }

    void SetUp() override { paint->Clear({200 / 255.0f, 0, 0, 1}); }

    Asset<RenderTexture> paint = std::make_shared<RenderTexture>(RenderTextureSettings{.width = 8, .height = 8});
};

TEST_F(TextureComparerTest, CountsMaskPixelsThatThePaintHasReached) {
    // Mask values up to 10 do not count, which leaves 11, 200, 201 and 255. Paint at 200 reaches
    // 11 and 200, equality included, so the score is 2 / 4 = 0.5.
    DefaultTextureComparer grey(Row(1, {10, 11, 200, 201, 255}), paint);
    EXPECT_EQ(Measure(grey), 0.5f);

    // Red is 255 in both pixels, above the paint's 200, so 0 of 2 are reached. In alpha only the
    // pixel with 100 counts, and it is reached unless the paint's green, 0, is compared.
    const Asset<Texture> coloured = Row(4, {255, 0, 0, 100, 255, 0, 0, 0});
    DefaultTextureComparer red(coloured, paint);
    DefaultTextureComparer alpha(coloured, paint, ComparableChannel::A);
    DefaultTextureComparer againstGreen(coloured, paint, ComparableChannel::A, ComparableChannel::G);
    EXPECT_EQ(Measure(red), 0);
    EXPECT_EQ(Measure(alpha), 1);
    EXPECT_EQ(Measure(againstGreen), 0);

    // Neither 0 nor 10 counts, so the score is 0 / 0, which is NaN and not 0.
    DefaultTextureComparer empty(Row(1, {0, 10}), paint);
    EXPECT_TRUE(std::isnan(Measure(empty)));
}

TEST_F(TextureComparerTest, RefusesAMaskWithMipmaps) {
    EXPECT_THROW(DefaultTextureComparer(std::make_shared<Texture>(Bitmap(8, 8)), paint), std::invalid_argument);
}

TEST_F(TextureComparerTest, GoesOnAfterAFailedReadBack) {
    struct Unlucky final : BaseTextureComparer {
        using BaseTextureComparer::BaseTextureComparer;
        // Hands over an empty bitmap on the first read and uses the real read-back from then on.
        void ReadPixels(std::function<void(Bitmap)> onRead) override {
            if (std::exchange(fails, false)) return onRead({});
            BaseTextureComparer::ReadPixels(std::move(onRead));
        }
        bool fails = true;
    } comparer(Row(1, {200}), paint);

    const ExpectedError error("Error while reading texture");
    comparer.Update();
    EXPECT_EQ(Measure(comparer), 1);
}

TEST_F(TextureComparerTest, AResetDiscardsTheMeasurementAtEveryStage) {
    // Waiting 0 to 3 frames lets the reset fall at different points of a pending read-back. White
    // paint would score 1, so a late result that survived the reset would show up in the eight
    // updates after it.
    for (int frames = 0; frames < 4; ++frames) {
        SCOPED_TRACE(frames);
        DefaultTextureComparer comparer(Row(1, {200}), paint);
        paint->Clear({1, 1, 1, 1});
        comparer.Update();
        RunFrames(frames);
        paint->Clear({0, 0, 0, 0});
        comparer.ResetSimilarity();
        for (int frame = 0; frame < 8; ++frame) {
            comparer.Update();
            EXPECT_EQ(comparer.Similarity(), 0);
            RunFrames();
        }
    }
}

}  // namespace
}  // namespace fernwick::test
