#include "app/microphone/FileMicrophone.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "game/club/dj/DJDesk.h"
#include "game/club/microphone/MicrophoneAudioCenter.h"
#include "game/club/microphone/MicrophoneDeviceService.h"
#include "game/club/microphone/MicrophoneLogic.h"
#include "game/guests/staff/ActorSingerIdleState.h"
#include "play/support/PlayTest.h"
#include "support/ExpectedError.h"
#include "support/TemporaryFolder.h"

namespace fernwick::test {
namespace {

/// On the stage, facing the microphone from a step in front of it.
constexpr Vec3 AtTheMicrophone{0.8f, 0.4f, 5.55f};

class Microphone : public PlayTest {
protected:
    explicit Microphone(Crowd crowd = Crowd::Away, InputMode mode = InputMode::Touch) : PlayTest(mode, crowd) {
        Preferences::Delete("MicrophoneAllowed");
        // A spoken line, as though somebody said it into the microphone over and over.
        std::filesystem::path line;
        for (const std::filesystem::path& root : Assets::Roots()) {
            if (exists(root / "voices/announcer/welcome.ogg")) line = root / "voices/announcer/welcome.ogg";
        }
        Audio::SetMicrophone(std::make_unique<FileMicrophone>(line));
        Scenes::ProjectServices().Resolve<MicrophoneDeviceService>()->OnInitialize();
    }
    ~Microphone() override { Audio::SetMicrophone(std::make_unique<engine::Microphone>(false)); }

    static MicrophoneAudioCenter& Speaker() {
        return *Player::Find("Stage/MicrophoneSpeaker").GetComponent<MicrophoneAudioCenter>();
    }
    static bool Asking() {
        const SceneObject& dialog = Player::Find("Stage/Microphone/Permission");
        return dialog.GetComponent<CanvasGroup>()->Alpha() > 0.5f &&
               dialog.GetComponent<CanvasGroup>()->BlocksRaycasts();
    }
    void GoUpToIt() {
        player.PlaceAt(AtTheMicrophone, 0);
        player.LookAt(Player::Find("Stage/Microphone/Pole/Head"));
        player.Wait(0.5f);
    }
};

TEST_F(Microphone, AsksOnceAndAfterAllowCarriesTheVoiceWithinAMetre) {
    GoUpToIt();
    ASSERT_TRUE(Asking()) << "the first time the player comes up to it";
    player.TakePicture("stage_microphone_asks");
    player.Tap("Stage/Microphone/Permission/Card/Yes");
    player.Wait(0.5f);
    EXPECT_FALSE(Asking());
    EXPECT_EQ(Preferences::GetInt("MicrophoneAllowed"), 1);

    ASSERT_TRUE(player.WaitUntil([] { return Speaker().IsPlaying(); }, 1)) << "the voice, through the speaker";
    const ParticleSystem& notes = *Player::Find("Stage/Microphone/Notes").GetComponent<ParticleSystem>();
    EXPECT_TRUE(player.WaitUntil([&] { return notes.ParticleCount() > 2; }, 3)) << "notes rise";
    player.LookAt(notes.Owner().Position() + Vec3(0, 0.3f, 0));
    player.Wait(0.3f);
    player.TakePicture("stage_microphone_singing");

    player.PlaceAt(AtTheMicrophone + Vec3(0, 0, -1.2f), 0);
    EXPECT_TRUE(player.WaitUntil([] { return !Speaker().IsPlaying(); }, 1)) << "beyond a metre it stops";
}

/// With the evening's guests and the band in.
class MicrophoneWithTheBand : public Microphone {
protected:
    MicrophoneWithTheBand() : Microphone(Crowd::In) {}
};

// While the singer holds the microphone to her mouth, the player may still sing into it from the boards before her:
// his notes rise from the microphone's side that faces him, before her face, not inside her head.
TEST_F(MicrophoneWithTheBand, SungIntoWhileTheSingerHoldsItTheNotesRiseBeforeHerFace) {
    const ActorSingerIdleState& singer = *Player::Find("Guests/Singer").GetComponentInChildren<ActorSingerIdleState>();
    player.PlaceAt({0, 0, 2.5f}, 0);
    ASSERT_TRUE(player.WaitUntil([&] { return singer.IsHoldingMicrophone(); }, 8));
    const SceneObject& head = *Player::Find("Guests/Singer").Find("**/Head");
    const SceneObject& microphone = Player::Find("Stage/Microphone/Pole/Head");
    player.PlaceAt(AtTheMicrophone, 0);
    player.LookAt(microphone);
    player.Wait(0.5f);
    ASSERT_TRUE(Asking());
    player.Tap("Stage/Microphone/Permission/Card/Yes");
    const ParticleSystem& notes = *Player::Find("Stage/Microphone").GetComponentInChildren<ParticleSystem>();
    ASSERT_TRUE(player.WaitUntil([&] { return notes.ParticleCount() > 2; }, 3)) << "notes rise";
    ASSERT_TRUE(singer.IsHoldingMicrophone());
    const Vec3 from = notes.Owner().Position();
    EXPECT_GT(Distance(from, head.Position()), 0.2f) << "clear of her head";
    EXPECT_LT(FlatDistance(from, player.Position()), FlatDistance(microphone.Position(), player.Position()) - 0.1f)
        << "before the microphone at her mouth, on the player's side";
    EXPECT_GT(Dot(notes.Owner().Up(), Vector::Up), 0.99f) << "straight up, not along the pole that she bends";
    player.LookAt(head.Position() + Vec3(0, 0.1f, 0));
    player.Wait(0.4f);
    player.TakePicture("stage_microphone_sung_into_in_the_singers_hand");
}

TEST_F(Microphone, AfterNotNowItStaysSilent) {
    GoUpToIt();
    ASSERT_TRUE(Asking());
    player.Tap("Stage/Microphone/Permission/Card/No");
    player.Wait(1);
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(Speaker().IsPlaying());
    EXPECT_FALSE(Get<MicrophoneLogic>().IsRecordingReady());
    player.PlaceAt(AtTheMicrophone + Vec3(0, 0, -2), 0);
    player.Wait(0.5f);
    GoUpToIt();
    EXPECT_FALSE(Asking()) << "it asks once";
}

/// The same, with the keyboard and a mouse that looks round until something on the screen wants it.
class MicrophoneByMouse : public Microphone {
protected:
    MicrophoneByMouse() : Microphone(Crowd::Away, InputMode::KeyboardAndMouse) {}
};

TEST_F(MicrophoneByMouse, TheQuestionFreesTheCursorSoThatNotNowCanBeClicked) {
    GoUpToIt();
    ASSERT_TRUE(Asking());
    EXPECT_FALSE(Input::IsCursorCaptured()) << "the cursor comes out for the card";
    player.TakePicture("stage_microphone_asks_by_mouse");
    player.Tap("Stage/Microphone/Permission/Card/No");
    player.Wait(0.5f);
    EXPECT_FALSE(Asking()) << "a click on Not now answers it";
    EXPECT_FALSE(Get<MicrophoneLogic>().IsRecordingReady());
    EXPECT_TRUE(Input::IsCursorCaptured()) << "and the mouse looks round again";
}

/// Three tenths of a second of hiss, the same every time.
std::vector<int16_t> Hiss() {
    std::vector<int16_t> samples(MixRate * 3 / 10);
    uint32_t state = 12345;
    for (int16_t& sample : samples) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<int16_t>((int32_t(state >> 16) - 32768) / 2);
    }
    return samples;
}

/// A 48 kHz sound file of two seconds, round and round: a second of silence, the hiss, and silence again.
std::filesystem::path WriteHissEveryTwoSeconds(const std::filesystem::path& folder) {
    std::vector<int16_t> samples(2 * MixRate, 0);
    std::ranges::copy(Hiss(), samples.begin() + MixRate);
    const std::filesystem::path path = folder / "hiss.wav";
    std::ofstream out(path, std::ios::binary);
    const auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xff));
    };
    const uint32_t data = uint32_t(samples.size() * 2);
    out.write("RIFF", 4), put(36 + data, 4), out.write("WAVEfmt ", 8), put(16, 4), put(1, 2), put(1, 2);
    put(MixRate, 4), put(MixRate * 2, 4), put(2, 2), put(16, 2), out.write("data", 4), put(data, 4);
    out.write(reinterpret_cast<const char*>(samples.data()), data);
    return path;
}

/// The share of a stretch's energy above that many hertz.
float ShareAbove(std::span<const float> samples, float hertz) {
    constexpr int Size = 2048;
    double above = 0, all = 0;
    for (size_t start = 0; start + Size <= samples.size(); start += Size) {
        for (int bin = 1; bin < Size / 2; ++bin) {
            double re = 0, im = 0;
            for (int i = 0; i < Size; ++i) {
                const double angle = 2 * Pi * bin * i / Size;
                re += samples[start + i] * std::cos(angle);
                im -= samples[start + i] * std::sin(angle);
            }
            const double energy = re * re + im * im;
            all += energy;
            if (bin * 48000.0 / Size > hertz) above += energy;
        }
    }
    return all > 0 ? float(above / all) : 0;
}

float Rms(std::span<const float> samples) {
    double sum = 0;
    for (const float sample : samples) sum += double(sample) * sample;
    return samples.empty() ? 0 : float(std::sqrt(sum / double(samples.size())));
}

TEST_F(Microphone, TheClubHearsTheLineATenthOfASecondLateDulledAndWithARoomsTail) {
    const test::TemporaryFolder folder;
    const std::filesystem::path hiss = WriteHissEveryTwoSeconds(folder.Path());
    Audio::SetMicrophone(std::make_unique<FileMicrophone>(hiss));
    Scenes::ProjectServices().Resolve<MicrophoneDeviceService>()->OnInitialize();
    GoUpToIt();
    ASSERT_TRUE(Asking());
    // Only the microphone is to be heard: the desk's stop, heard from here, holds its songs and the playlist under it.
    DJDesk& desk = Get<DJDesk>();
    ASSERT_TRUE(player.WaitUntil([&] { return desk.IsPlaying(); }, 3));
    player.Wait(0.1f);
    desk.OnStopSoundPressed();
    player.Tap("Stage/Microphone/Permission/Card/Yes");
    Audio::CaptureOutput();
    player.Wait(2.5f);
    std::vector<float> heard;
    for (const Stereo& frame : Audio::TakeOutput()) heard.push_back(frame.Mono());
    const auto stretch = [&](float from, float to) {
        return std::span(heard).subspan(size_t(from * MixRate), size_t((to - from) * MixRate));
    };
    // The hiss goes into the microphone a second after Allow and lasts three tenths of a second.
    const float before = Rms(stretch(0.3f, 0.95f));
    float onset = 0;
    for (float at = 0.95f; at < 1.5f && !onset; at += 0.005f) {
        if (Rms(stretch(at, at + 0.005f)) > 4 * before + 0.002f) onset = at;
    }
    std::vector<float> file;
    for (const int16_t sample : Hiss()) file.push_back(float(sample) / 32768);
    const float loud = Rms(stretch(onset + 0.05f, onset + 0.25f));
    const float tail = Rms(stretch(onset + 0.45f, onset + 0.65f));
    const float later = Rms(stretch(onset + 0.9f, onset + 1.1f));
    // A tenth of a second late, give or take the frame in which Allow was tapped and the file began.
    EXPECT_GT(onset, 1.06f);
    EXPECT_LT(onset, 1.11f);
    EXPECT_LT(ShareAbove(stretch(onset + 0.05f, onset + 0.25f), 5000), ShareAbove(file, 5000) / 4) << "dulled";
    // The hiss has stopped by then, and the room rings on, dying away.
    EXPECT_GT(tail, 5 * before);
    EXPECT_LT(tail, loud / 2);
    EXPECT_LT(later, tail / 2);
}

TEST_F(Microphone, AFileThatIsNotThereIsOneErrorAndSilence) {
    {
        const ExpectedError missing(
            "is_there.ogg cannot be played: voices/nobody/is_there.ogg: System error : No such "
            "file or directory. The club hears no microphone");
        Audio::SetMicrophone(std::make_unique<FileMicrophone>("voices/nobody/is_there.ogg"));
        EXPECT_EQ(missing.Count(), 1);
    }
    Scenes::ProjectServices().Resolve<MicrophoneDeviceService>()->OnInitialize();
    GoUpToIt();
    if (Asking()) player.Tap("Stage/Microphone/Permission/Card/Yes");
    player.Wait(1);
    EXPECT_FALSE(Get<MicrophoneLogic>().IsRecordingReady());
    EXPECT_FALSE(Speaker().IsPlaying());
}

}  // namespace
}  // namespace fernwick::test
