/*
 * Follows a voice from a recording device through a ring buffer to a speaker in the scene, with a
 * fake device whose ring the tests fill themselves. Plug installs the fake and has the device
 * service choose an input again, OpenLogic spawns a microphone with a speaker at its head, and
 * InitializeMicrophone then starts the recording. That order matters, since the recording needs a
 * chosen device and the speaker needs a ring to play. The tests cover failed starts, how samples
 * and loudness are reported, the delay of the playback, the effects and the chain of colliders.
 */
#include "engine/audio/Audio.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Scenes.h"
#include "game/club/microphone/MicrophoneAudioCenter.h"
#include "game/club/microphone/MicrophoneColliderCreator.h"
#include "game/club/microphone/MicrophoneDeviceService.h"
#include "game/club/microphone/MicrophoneLogic.h"
#include "support/audio/SoundTest.h"

namespace fernwick {
namespace {

/// Inputs by name; a test writes what they hear into the ring itself.
class FakeMicrophone final : public IMicrophone {
public:
    explicit FakeMicrophone(std::vector<std::string> names, bool starts = true)
        : _names(std::move(names)), _starts(starts) {}

    std::vector<std::string> DeviceNames() const override { return _names; }
    bool StartRecording(int, std::shared_ptr<CaptureRing> ring) override {
        // A failed start returns before the ring is kept, so IsRecording stays false and the fake
        // holds nothing that was lent to it.
        if (!_starts) return false;
        ringRecorded = std::move(ring);
        return true;
    }
    void StopRecording() override { ringRecorded = nullptr; }
    bool IsRecording() const override { return bool(ringRecorded); }

    // Shared with whoever started the recording and null while nothing is recorded, so it doubles
    // as the recording flag.
    std::shared_ptr<CaptureRing> ringRecorded;

private:
    std::vector<std::string> _names;
    bool _starts;
};

class MicrophoneTest : public engine::test::SoundTest {
protected:
    MicrophoneTest() {
        WriteContent("scenes/Test.json", R"({"children": {
            "Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
            "Spatial": {"prefab": "scenes/main/spatial"},
            "Eyes": {"position": [0, 0, -0.5], "components": {"Camera": {}}}}})");
        Scenes::LoadNow("Test");
        Scenes::Services().BindNew<MicrophoneDeviceService>();
    }

    FakeMicrophone& Plug(std::vector<std::string> names, bool starts = true) {
        auto microphone = std::make_unique<FakeMicrophone>(std::move(names), starts);
        // The reference is taken before ownership moves to Audio, and a test may use it for as
        // long as Audio keeps this microphone.
        FakeMicrophone& plugged = *microphone;
        Audio::SetMicrophone(std::move(microphone));
        // Run again on each call, so the service chooses from the names just plugged in. A test
        // can swap the inputs by calling Plug twice.
        Devices().OnInitialize();
        return plugged;
    }

    static MicrophoneDeviceService& Devices() { return *Scenes::Services().Resolve<MicrophoneDeviceService>(); }

    /// With a speaker at its head, dry or through its effects.
    static MicrophoneLogic& OpenLogic(bool effects = false) {
        // The formatted bool comes out as true or false, which is valid JSON as it stands. The
        // buffer of 100 samples is kept small so that a test can overfill it.
        SceneObject& stand = Spawn(fmt::format(R"({{
            "components": {{"MicrophoneLogic": {{"agentType": "Player", "checkArea": "Area", "microphonePickup": "Head",
                                                "maxSamplesPerUpdate": 100}}}},
            "children": {{"Area": {{"scale": 3, "components": {{"DistanceCheckArea": {{}}}}}},
                         "Head": {{"components": {{"MicrophoneAudioCenter": {{"microphoneLogic": "..",
                                                                          "applyMicrophoneEffect": {}}}}}}}}}}})",
                                               effects));
        return *stand.GetComponent<MicrophoneLogic>();
    }
    static MicrophoneAudioCenter& Speaker(const MicrophoneLogic& microphone) {
        return *microphone.Owner().Find("Head")->GetComponent<MicrophoneAudioCenter>();
    }
};

TEST_F(MicrophoneTest, TheFirstInputThereIsIsChosenAndNoneLeavesNone) {
    Plug({"Headset", "Desk"});
    EXPECT_EQ(Devices().DriverId(), 0);
    EXPECT_EQ(Devices().MicrophoneName(), "Headset");
    Plug({});
    EXPECT_EQ(Devices().DriverId(), -1);
    EXPECT_FALSE(Devices().HasDevice());
}

TEST_F(MicrophoneTest, AColliderChainOfFewerThanTwoIsRefusedAndAFullCurveLaysItOnTheLine) {
    constexpr std::string_view Stand = R"({{
        "components": {{"ArticulationBody": {{"immovable": true}}}},
        "children": {{"Pole": {{"components": {{"ArticulationBody": {{"jointType": "Spherical"}},
            "MicrophoneColliderCreator": {{"targetCapsuleCollider": "Capsule", "pointA": "A", "pointB": "B",
                "collidersTransformCurve": [[0, 1], [1, 1]], "resolution": {}, "microphoneBody": "."}}}},
            "children": {{"A": {{}}, "B": {{"position": [0, 1, 0]}},
                         "Capsule": {{"components": {{"CapsuleCollider": {{"height": 0.2}}}}}}}}}}}}}})";
    // One collider cannot form a chain, so a resolution of 1 is refused while the object is being
    // spawned.
    EXPECT_THROW(Spawn(fmt::format(Stand, 1)), ContentError);
    SceneObject& stand = Spawn(fmt::format(Stand, 10));
    MicrophoneColliderCreator& chain = *stand.Find("Pole")->GetComponent<MicrophoneColliderCreator>();
    ASSERT_EQ(chain.Colliders().size(), 10u);
    // Ten colliders over the distance of 1 from A to B are 0.1 apart, and each is 0.1 high
    // although the capsule they are modelled on is 0.2.
    EXPECT_FLOAT_EQ(chain.Colliders().back()->Height(), 0.1f);
    chain.UpdateColliderPoses();
    // The first collider sits one step along the line and the last exactly on B: with ten of them
    // the heights run from 1/10 to 10/10.
    EXPECT_NEAR(chain.Colliders().front()->Owner().Position().y, 0.1f, 1e-5f);
    EXPECT_NEAR(chain.Colliders().back()->Owner().Position().y, 1.0f, 1e-5f);
}

TEST_F(MicrophoneTest, ARecordingThatDoesNotStartIsLetGo) {
    Plug({"Headset"}, false);
    MicrophoneLogic& microphone = OpenLogic();
    int ready = 0;
    microphone.OnRecordingReady.Add([&] { ++ready; });
    microphone.InitializeMicrophone();
    EXPECT_FALSE(microphone.IsRecordingReady()) << "it must not read as ready";
    // A size of zero shows that the ring prepared for the failed start is not kept.
    EXPECT_EQ(microphone.RecordBufferSamples(), 0);
    EXPECT_EQ(ready, 0);
}

TEST_F(MicrophoneTest, ReadsTheNewestSamplesAndTurnsDistanceIntoLoudness) {
    FakeMicrophone& input = Plug({"Headset"});
    MicrophoneLogic& microphone = OpenLogic();
    microphone.InitializeMicrophone();
    ASSERT_TRUE(input.ringRecorded);
    // As 4800 samples make a tenth of a second, this ring holds four seconds.
    EXPECT_EQ(microphone.RecordBufferSamples(), 192000);
    EXPECT_EQ(microphone.GetSampleCount(500), 1) << "the first read takes one";

    std::vector<size_t> reads;
    std::vector<float> volumes;
    microphone.OnUpdateData.Add([&](std::span<const float> samples) { reads.push_back(samples.size()); });
    microphone.OnUpdateVolume.Add([&](float volume) { volumes.push_back(volume); });
    // The microphone reports data while an agent of its agentType is in its area. This one stands
    // half a metre from the centre, and three frames let the area notice it.
    Spawn(R"({"position": [0, 0, -0.5], "components": {"DistanceCheckAgent": {"agentType": "Player"}}})");
    RunFrames(3);
    ASSERT_FALSE(reads.empty()) << "the player is in its area";
    const size_t before = reads.size();
    RunFrames();
    EXPECT_EQ(reads.size(), before + 1);
    EXPECT_EQ(reads.back(), 1u) << "nothing new: the last sample again";
    // Five times what the buffer holds is written at once, so the read has to be cut down to 100.
    const std::vector<float> voice(500, 0.3f);
    input.ringRecorded->Write(voice);
    RunFrames();
    EXPECT_EQ(reads.back(), 100u) << "no more than its buffer holds";
    RunSeconds(0.1f);
    ASSERT_FALSE(volumes.empty());
    // Loudness does not fall in a straight line: at half of the one-metre range it is a quarter,
    // not a half.
    EXPECT_NEAR(volumes.back(), 0.25f, 1e-4f) << "half a metre off, within a metre";
}

TEST_F(MicrophoneTest, PlaysTheRingATenthOfASecondLateWhileTheVoiceIsLoud) {
    FakeMicrophone& input = Plug({"Headset"});
    MicrophoneLogic& microphone = OpenLogic();
    microphone.InitializeMicrophone();
    MicrophoneAudioCenter& speaker = Speaker(microphone);
    constexpr int Frame = MixRate / 60;
    const std::vector<float> quiet(Frame, 0.0f);
    // A fifth of a second of silence, twice the playback delay, so the speaker starts on samples
    // that have been written.
    input.ringRecorded->Write(std::vector<float>(MixRate / 5, 0.0f));
    // Called directly, as no player agent is spawned here to make the microphone report a volume.
    speaker.HandleUpdateVolume(1);
    ASSERT_TRUE(speaker.IsPlaying());

    // The input keeps time with the game; a click goes in at a known moment.
    Audio::CaptureOutput();
    std::vector<float> click = quiet;
    click[0] = 1;
    int clickedAt = -1;
    int written = 0;
    for (int frame = 0; frame < 30; ++frame) {
        // Noted before the write and before the counter grows, so it is the index of the click's
        // own sample: 6 * 800 = 4800. The captured output is counted from the same moment, and the
        // click should appear near 9600.
        if (frame == 6) clickedAt = written;
        input.ringRecorded->Write(frame == 6 ? click : quiet);
        written += Frame;
        RunSeconds(1 / 60.0f);
    }
    const std::vector<Stereo> heard = Audio::TakeOutput();
    const auto loudest = std::ranges::max_element(heard, {}, &Stereo::Peak);
    // In pure silence the loudest sample would simply be the first one, and the delay worked out
    // from it would mean nothing.
    ASSERT_GT(loudest->Peak(), 0.05f);
    // Give or take the frame that the click was written in, which is heard from that frame's end.
    EXPECT_NEAR(int(loudest - heard.begin()) - clickedAt, MicrophoneAudioCenter::LATENCY_OFFSET_SAMPLES, Frame * 3 / 2);

    speaker.HandleUpdateVolume(0);
    EXPECT_FALSE(speaker.IsPlaying());
    microphone.ReleaseRecording();
    speaker.HandleUpdateVolume(1);
    EXPECT_FALSE(speaker.IsPlaying()) << "nothing to play without a recording";
}

TEST_F(MicrophoneTest, TheVoiceStartsATenthOfASecondBehindTheRecordHeadWrappedIntoTheRing) {
    struct Case {
        int recordPosition;
        int expected;
    };
    // The start is the record position less 4800, wrapped into the ring when negative. From 1000
    // that gives -3800, which becomes 188200, while 4800 lands exactly on 0 and needs no wrapping.
    for (const Case& c : {Case{1000, 192000 - 3800}, Case{4800, 0}, Case{10000, 5200}, Case{0, 192000 - 4800}}) {
        EXPECT_EQ(MicrophoneAudioCenter::SyncChannelToRecordHead(c.recordPosition, 192000), c.expected)
            << "record head at " << c.recordPosition;
    }
    // A length of zero has to be handled apart, since a remainder by zero is undefined.
    EXPECT_EQ(MicrophoneAudioCenter::SyncChannelToRecordHead(1000, 0), 0) << "an empty ring has one place to start";
}

TEST_F(MicrophoneTest, TheVoiceIsDulledRoughenedAndInARoom) {
    Plug({"Headset"});
    MicrophoneLogic& microphone = OpenLogic(true);
    microphone.InitializeMicrophone();
    MicrophoneAudioCenter& speaker = Speaker(microphone);
    speaker.HandleUpdateVolume(0.5f);
    ASSERT_TRUE(speaker.IsPlaying());
    const AudioEffects effects = speaker.Channel().Effects();
    // Each effect can be absent, so all three must be present before the lines below look inside
    // them.
    ASSERT_TRUE(effects.lowPass && effects.distortion && effects.reverb);
    EXPECT_FLOAT_EQ(effects.lowPass->cutoffHz, 3646);
    EXPECT_FLOAT_EQ(*effects.distortion, 0.7f);
    EXPECT_FLOAT_EQ(effects.reverb->decaySeconds, 2.5f);
    EXPECT_FLOAT_EQ(effects.reverb->wetDb, -6);
    EXPECT_FLOAT_EQ(effects.reverb->dryDb, -4.63f);
    EXPECT_FLOAT_EQ(effects.reverb->highCutHz, 8000);
}

}  // namespace
}  // namespace fernwick
