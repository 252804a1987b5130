/*
 * Plays short test sounds and inspects the voices, volumes and captured output that result. The
 * fixture loads a one-object scene that installs the audio service, and the earlier tests play
 * through it. The later ones spawn a component such as a fader, a trigger or a source pool and
 * drive that directly. Frames are stepped by hand, so a test runs frames or seconds before it
 * checks anything that takes time.
 */
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scenes.h"
#include "game/core/sound/components/FadedAudioSource.h"
#include "game/core/sound/components/TriggerPressAudio.h"
#include "game/core/sound/sources/AudioManager.h"
#include "game/core/sound/sources/AudioPlayer.h"
#include "support/audio/SoundTest.h"

namespace fernwick {
namespace {

class SoundServiceTest : public engine::test::SoundTest {
protected:
    // The order matters: the scene file must exist before it is loaded, and the service can be
    // resolved only once the loaded scene has installed it.
    SoundServiceTest() {
        WriteContent(
            "scenes/Test.json",
            R"({"children": {"Sound": {"components": {"MiddlewareAudioService": {}, "AudioManagerInstaller": {}}}}})");
        Scenes::LoadNow("Test");
        audio = Scenes::Services().Resolve<IAudioService>();
    }

    static Asset<Sound> Named(std::string_view name) { return Assets::Load<Sound>(fmt::format("test#{}", name)); }
    static Asset<Sound> Written(std::string_view text) { return Data::Parse(text).As<Asset<Sound>>(); }

    Ref<IAudioService> audio;
};

TEST_F(SoundServiceTest, AHandleControlsItsSoundAndFailsSoftlyAfterwards) {
    const PlayingSound sound = audio->PlaySound(Written(R"({"middlewareEvent": "test#two", "pitch": 1.2})"), Vec3(0));
    float peak = 0;
    EXPECT_EQ(sound->Pitch(), 1.2f);
    EXPECT_TRUE(sound->TryGetPeakLevel(peak));
    EXPECT_TRUE(sound->TrySetBassBoost(6, 200));
    sound->SetVolume(0.5f);
    RunSeconds(0.5f);
    // The timeline advances at the sound's pitch: 0.5 s at 1.2 gives 600 ms.
    EXPECT_NEAR(sound->TimelinePositionMs(), 600, 30);
    // The earlier reading dates from before the volume was halved, so the level is read afresh.
    sound->TryGetPeakLevel(peak);
    EXPECT_NEAR(peak, 0.25f, 0.01f);

    // Asking for 200.4 leaves the crossover at 200 although the new gain of 8 is taken, while a
    // full step to 201 gets through.
    for (const auto& [asked, kept] : {std::pair(200.4f, 200.0f), {201.0f, 201.0f}}) {
        sound->TrySetBassBoost(8, asked);
        EXPECT_EQ(Playing("two").at(0).Effects().equaliser, (EqualiserSettings{.lowDb = 8, .lowCrossoverHz = kept}));
    }

    // A second stop on a finished handle must do no harm.
    sound->Stop();
    sound->Stop();
    // Each call returns false, so the chain runs to its end. The failed level reading also
    // overwrites the old peak with 0, which the next check relies on.
    EXPECT_FALSE(sound->IsPlaying() || sound->TryGetPeakLevel(peak) || sound->TrySetBassBoost(6, 200));
    EXPECT_EQ(std::tuple(peak, sound->Volume(), sound->Pitch(), sound->TimelinePositionMs(), sound->TimelineLengthMs()),
              std::tuple(0.0f, 0.0f, 1.0f, 0, 2000));
}

TEST_F(SoundServiceTest, WhatCannotPlayGivesAWarningAndNoHandle) {
    std::vector<std::string> lines;
    const LogListener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    WriteContent("blank.json", "{}");
    EXPECT_FALSE(audio->PlaySound(nullptr, Vec3(0)));
    EXPECT_FALSE(audio->PlaySound(Assets::Load<Sound>("blank"), Vec3(0)));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"MiddlewareAudioService: Sound is null.",
                                        "MiddlewareAudioService: Sound 'blank' has no middleware event reference."}));

    // Must be in place before the call that logs the error. An unknown parameter is reported, not
    // thrown.
    const engine::test::ExpectedError error("Failed to set global parameter 'Mood'");
    audio->SetGlobalParameter("Mood", 1);
}

TEST_F(SoundServiceTest, PitchAndSongAreDrawnForEachPlay) {
    const Asset<Sound> song = Written(
        R"({"middlewareEvent": "test#song", "pitchRandom": 0.2, "useSongRandomization": true, "parameterName": "Song"})");
    std::set<int> lengths;
    std::set<float> pitches;
    for (int i = 0; i < 30; ++i) {
        const PlayingSound sound = audio->PlaySound(song, Vec3(0));
        RunFrames();
        // Songs from earlier rounds may still be sounding, so the last voice in the list is the
        // one compared.
        EXPECT_EQ(sound->TimelineLengthMs(), Playing("song").back().LengthMs());
        lengths.insert(sound->TimelineLengthMs());
        pitches.insert(sound->Pitch());
    }
    EXPECT_EQ(lengths, (std::set{1000, 2000, 3000}));
    // A spread of 0.2 around 1 allows 0.8 to 1.2. The lowest draw must land in 0.80 to 0.88 and
    // the highest in 1.12 to 1.20, so the draws stay inside the range and also fill it.
    EXPECT_NEAR(*pitches.begin(), 0.84f, 0.04f);
    EXPECT_NEAR(*pitches.rbegin(), 1.16f, 0.04f);
}

TEST_F(SoundServiceTest, DelaysRunOnGameTimeAndSurviveTheirParent) {
    SceneObject& parent = Spawn(R"({"position": [1, 2, 3]})");
    audio->PlaySound(Named("two"), parent, 0);
    EXPECT_EQ(Playing("two").at(0).Position(), Vec3(1, 2, 3));

    audio->PlaySound(Named("three"), parent, 0.5f);
    parent.Destroy();
    // With game time stopped, a whole second of frames must not use up the half-second delay.
    Time::SetScale(0);
    RunSeconds(1);
    EXPECT_TRUE(Playing("three").empty());
    Time::SetScale(1);
    RunSeconds(0.55f);
    // The parent was destroyed during the delay, so the sound still plays, but at the origin
    // instead of at (1, 2, 3).
    EXPECT_EQ(Playing("three").at(0).Position(), Vec3(0));
}

TEST_F(SoundServiceTest, ThePlayerHearsThroughTheCameraUntilTheSceneEnds) {
    // The camera stands one unit left of the sound, which must therefore come out on the right. A
    // listener at the origin would be 101 units away.
    Spawn(R"({"position": [100, 0, 0], "components": {"Camera": {}}})");
    audio->PlaySound(Named("loop"), Vec3(101, 0, 0));
    Audio::CaptureOutput();
    const auto hear = [] {
        RunFrames(6);
        return Audio::TakeOutput().back();
    };
    const Stereo heard = hear();
    EXPECT_GT(heard.right, 0.2f);
    EXPECT_LT(heard.left, 0.1f);

    audio->SetGlobalVolume(0);
    EXPECT_EQ(hear().Peak(), 0);
    Scenes::LoadNow("Test");
    EXPECT_TRUE(Playing("loop").empty());
}

TEST_F(SoundServiceTest, AFadedSourceGlidesInAndOut) {
    SceneObject& fan = Spawn(R"({"components": {"FadedAudioSource": {"sound": "test#loop"}}})");
    const Ref<FadedAudioSource> source = fan.GetComponent<FadedAudioSource>();
    const auto volumeAfter = [](int frames) {
        RunFrames(frames);
        return Playing("loop").at(0).Volume();
    };
    // The volume rises by 1/15 a frame: six frames give 0.4 and nine more reach 1. Gliding down to
    // 0.5 uses the same step, so three frames give 0.8.
    EXPECT_NEAR(volumeAfter(6), 0.4f, 1e-3f);
    EXPECT_NEAR(volumeAfter(9), 1, 1e-3f);
    source->SetVolume(0.5f);
    EXPECT_NEAR(volumeAfter(3), 0.8f, 1e-3f);
    EXPECT_NEAR(volumeAfter(20), 0.5f, 1e-3f);

    source->SetPlaying(false);
    // Stopping fades more slowly from here: 0.5 falls to 0.1 in twelve frames, or 1/30 a frame.
    // Three more reach silence, and the voice is then gone.
    EXPECT_NEAR(volumeAfter(12), 0.1f, 1e-3f);
    RunFrames(5);
    EXPECT_TRUE(Playing("loop").empty());

    source->SetPlaying(true);
    // A restart climbs to 1 again; the 0.5 set during the previous run is not kept.
    EXPECT_NEAR(volumeAfter(15), 1, 1e-3f);
    // Deactivating cuts the sound at once. No frame runs before the check, so a fade would fail
    // it.
    fan.SetActive(false);
    EXPECT_TRUE(Playing("loop").empty());
}

TEST_F(SoundServiceTest, AUseSoundWindsDownUnlessPressedAgain) {
    SceneObject& tool = Spawn(R"({"components": {"TriggerPressAudio": {"sound": "test#loop"}}})");
    const Ref<TriggerPressAudio> trigger = tool.GetComponent<TriggerPressAudio>();
    trigger->Play();
    const AudioInstance sound = Playing("loop").at(0);
    EXPECT_EQ(sound.Pitch(), 0.7f);
    RunSeconds(0.3f);

    trigger->Stop();
    RunSeconds(0.1f);
    EXPECT_LT(sound.Volume(), 0.8f);
    trigger->Play();
    RunSeconds(0.5f);
    // Pressing again during the wind-down revives the same voice. The handle taken at the first
    // press climbs from pitch 0.7 to 1.3, and no second loop is started.
    EXPECT_EQ(std::tuple(Playing("loop").size(), sound.Pitch(), sound.Volume()), std::tuple(1u, 1.3f, 1.0f));

    trigger->Stop();
    RunSeconds(0.25f);
    EXPECT_FALSE(sound.IsPlaying());
    trigger->Play();
    tool.SetActive(false);
    EXPECT_TRUE(Playing("loop").empty());
}

TEST_F(SoundServiceTest, OnlyFastParticlesAreHeard) {
    Spawn(R"({"position": [0, -1, 0], "components": {"BoxCollider": {}}})");
    SceneObject& drops = Spawn(R"({"components": {
        "ParticleSystem": {"rate": 0, "speed": 0, "gravity": 1, "lifetime": 5, "collidesWith": "Everything", "dieOnImpact": true},
        "ParticleSound": {"particleSystem": ".", "onCollisionSound": "test#three"}}})");
    // Falling from these heights above the box, a drop lands at 2.4 and at 4.4 m/s.
    for (const auto& [height, heard] : {std::pair(0.3f, 0u), {1.0f, 1u}}) {
        // The box's top lies at -0.5, so heights count from there. The silent drop comes first
        // because voices are counted, not cleared, between rounds.
        drops.SetPosition({0, height - 0.5f, 0});
        drops.GetComponent<ParticleSystem>()->Emit(1);
        RunSeconds(1);
        // An assertion that ends the test, since the line after the loop indexes the first voice.
        ASSERT_EQ(Playing("three").size(), heard);
    }
    EXPECT_NEAR(Playing("three")[0].Position().y, -0.5f, 0.01f);
}

TEST_F(SoundServiceTest, APlayerWrapsRoundAndStaysStopped) {
    // A copy taken before the player spawns. Had the spawn drawn from the shared generator, the
    // two next values would differ.
    RandomGenerator untouched = Random::Generator();
    SceneObject& radio = Spawn(
        R"({"components": {"AudioSource": {}, "AudioPlayer": {"source": ".", "clips": ["clip1", "clip2", "clip3"]}}})");
    EXPECT_EQ(Random::Value(), untouched.Value()) << "its random start leaves the shared draws as they were";
    const Ref<AudioSource> source = radio.GetComponent<AudioSource>();
    for (int i = 0; i < 3; ++i) {
        const int seconds = int(source->Clip()->Length());
        RunSeconds(float(seconds) + 0.1f);
        // The first clip is random, so the next is worked out from the current length: 1 leads to
        // 2, 2 to 3, and 3 wraps to 1.
        EXPECT_EQ(source->Clip()->Length(), seconds % 3 + 1);
    }
    radio.GetComponent<AudioPlayer>()->Stop();
    RunFrames(5);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundServiceTest, TheSourceBackendMovesAndReusesItsSources) {
    SceneObject& host = Spawn(R"({"components": {"AudioManager": {"audioSourcesBufferCount": 1}}})");
    const Ref<AudioManager> manager = host.GetComponent<AudioManager>();
    const SceneObject& source = *host.Find("Sound Source 0");

    const PlayingSound first = manager->PlaySound(Named("one"), Vec3(4, 0, 0));
    // The pool holds a single source and it is busy, so there is no handle.
    EXPECT_FALSE(manager->PlaySound(Named("one"), Vec3(0)));
    RunSeconds(0.5f);
    EXPECT_EQ(source.Position(), Vec3(4, 0, 0));
    EXPECT_GT(first->TimelinePositionMs(), 400);
    first->SetPaused(true);
    // A paused sound reports position 0, even though it had passed 400 ms.
    EXPECT_EQ(first->TimelinePositionMs(), 0);
    first->SetPaused(false);
    RunSeconds(0.6f);

    SceneObject& parent = Spawn("{}");
    // The position is an offset from the parent: once the parent moves to x = 2, the source sits
    // at (2, 1, 0).
    const PlayingSound second = manager->PlaySound(Named("loop"), Vec3(0, 1, 0), parent);
    parent.SetPosition({2, 0, 0});
    RunFrames(3);
    // The old handle's source now plays the second sound, which a late stop must leave alone.
    first->Stop();
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(source.Position(), Vec3(2, 1, 0));
    parent.Destroy();
    RunFrames(3);
    EXPECT_FALSE(second->IsPlaying());

    manager->SetGlobalVolume(0.75f);
    // Volume is not a plain factor: 0.75 yields a gain of 0.1, which is -20 dB.
    EXPECT_NEAR(Audio::BusGain(Audio::MasterBus), 0.1f, 1e-4f);
}

}  // namespace
}  // namespace fernwick
