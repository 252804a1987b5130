/*
 * Turns a tap's valve to a trickle, wide open and shut, and after each change counts how many
 * voices of its loop the audio engine is playing. The update and audio services are spawned before
 * the tap, which shares one object between the stream and its sound.
 */
#include "engine/audio/Audio.h"
#include "game/club/audio/WaterflowAudio.h"
#include "game/painting/water/WaterFlow.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

class WaterflowAudioTest : public EngineTest {};

TEST_F(WaterflowAudioTest, PlaysWhileTheStreamIsOpenAndNotWhenItDrips) {
    Spawn(R"({"components": {"PersistentUpdateService": {},
        "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."},
        "MiddlewareAudioService": {}, "AudioManagerInstaller": {}}})");
    SceneObject& tap = Spawn(R"({"components": {
        "WaterFlow": {"material": "materials/painting/water_stream", "useInnerMesh": false},
        "WaterflowAudio": {"loopSound": "sounds/cleaning#water_loop", "waterFlow": "."}}})");
    WaterFlow& flow = *tap.GetComponent<WaterFlow>();
    const auto loops = [] { return Audio::Playing(AudioEventId::Of("sounds/cleaning#water_loop")).size(); };

    // The valve is slightly open, yet no loop may start: 0.03 counts as dripping.
    flow.valve = 0.03f;
    RunFrames(3);
    EXPECT_EQ(loops(), 0u);
    flow.valve = 0.6f;
    RunFrames(3);
    EXPECT_EQ(loops(), 1u);
    EXPECT_TRUE(tap.GetComponent<WaterflowAudio>()->IsPlaying());
    flow.valve = 0;
    // Closing gets twenty frames, where opening got three, before the loop must be gone.
    RunFrames(20);
    EXPECT_EQ(loops(), 0u);
}

}  // namespace
}  // namespace fernwick::test
