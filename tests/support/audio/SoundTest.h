#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/clips/SoundFile.h"
#include "support/EngineTest.h"

namespace engine::test {

/// An engine with a few steady sounds: "test#one", "#two" and "#three" last that many seconds, "#loop" loops, and
/// "#song" is whichever of the three the parameter "Song" picks.
class SoundTest : public EngineTest {
protected:
    SoundTest() {
        constexpr int SampleRate = 1000;
        for (const int seconds : {1, 2, 3}) {
            const std::vector<Stereo> frames(seconds * SampleRate, {0.25f, 0.25f});
            SoundFile::Write(_clips.Path() / fmt::format("clip{}.wav", seconds), frames, SampleRate);
        }
        Assets::AddRoot(_clips.Path());
        WriteContent("test.bank", R"({
            "one": {"clips": ["clip1"]}, "two": {"clips": ["clip2"]}, "three": {"clips": ["clip3"]},
            "loop": {"clips": ["clip1"], "loop": true},
            "song": {"clips": ["clip1", "clip2", "clip3"], "parameter": "Song"}})");
    }

    /// Oldest first.
    static std::vector<AudioInstance> Playing(std::string_view name) {
        return Audio::Playing(AudioEventId::Of(fmt::format("test#{}", name)));
    }

private:
    TemporaryFolder _clips;
};

}  // namespace engine::test
