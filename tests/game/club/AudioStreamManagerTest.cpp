/*
 * Turns base64 pieces of sound into float samples, first through the static conversion alone, then
 * through a spawned component that gathers them. Pieces enter by two calls and land in one buffer,
 * which stays as it is until cleared.
 */
#include "engine/audio/AudioSource.h"
#include "game/club/music/AudioStreamManager.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

class AudioStreamManagerTest : public EngineTest {
protected:
    AudioStreamManager& stream =
        *Spawn(R"({"components": {"AudioStreamManager": {}}})").GetComponent<AudioStreamManager>();
};

TEST_F(AudioStreamManagerTest, SamplesAreLittleEndianSignedSixteenBitOver32768) {
    struct Case {
        std::string_view base64;
        std::vector<float> samples;
    };
    // The low byte comes first: 00 80 is 0x8000, signed -32768, and over 32768 that is -1. Exact
    // comparison is sound here, since a 16-bit integer over a power of two fits a float without
    // rounding.
    for (const Case& c : {Case{"", {}},
                          {"AIA=", {-1}},                       // 00 80
                          {"/38=", {32767 / 32768.0f}},         // FF 7F
                          {"AQAC", {1 / 32768.0f}},             // 01 00 02: the odd byte is left out
                          {"AAD//w==", {0, -1 / 32768.0f}}}) {  // 00 00 FF FF
        EXPECT_EQ(AudioStreamManager::ConvertBytesToFloats(DecodeBase64(c.base64)), c.samples) << c.base64;
    }
}

TEST_F(AudioStreamManagerTest, PiecesAddUpAndAPieceThatIsNotBase64ChangesNothing) {
    RunFrames(1);
    ASSERT_TRUE(stream.Source());
    EXPECT_FALSE(stream.Source()->Settings().spatial);
    EXPECT_FALSE(stream.Source()->Settings().loop);

    stream.OnAudioDeltaReceived("AIA=");
    stream.AppendAudioDelta("/38=");
    stream.AppendAudioDelta("");
    EXPECT_EQ(stream.Samples(), (std::vector<float>{-1, 32767 / 32768.0f}));
    // The last piece opens with a valid one, so decoding that appended as it went would leave
    // three samples, not two.
    for (const std::string_view bad : {"AIA", "AI*=", "A=AA", "AIA=AIA="}) {
        EXPECT_THROW(stream.AppendAudioDelta(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(stream.Samples().size(), 2u);
    EXPECT_FALSE(stream.HasFinishedPlaying());
    stream.ClearAudioBuffer();
    EXPECT_TRUE(stream.Samples().empty());
}

}  // namespace
}  // namespace fernwick::test
