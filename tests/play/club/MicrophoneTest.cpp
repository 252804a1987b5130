#include "app/microphone/FileMicrophone.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "game/club/microphone/MicrophoneAudioCenter.h"
#include "game/club/microphone/MicrophoneDeviceService.h"
#include "game/club/microphone/MicrophoneLogic.h"
#include "play/support/PlayTest.h"
#include "support/ExpectedError.h"

namespace fernwick::test {
namespace {

/// On the stage, facing the microphone from a step in front of it.
constexpr Vec3 AtTheMicrophone{0, 0.4f, 4.95f};

class Microphone : public PlayTest {
protected:
    Microphone() {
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
    const ParticleSystem& notes = *Player::Find("Stage/Microphone/Pole/Head/Notes").GetComponent<ParticleSystem>();
    EXPECT_TRUE(player.WaitUntil([&] { return notes.ParticleCount() > 2; }, 3)) << "notes rise";
    player.LookAt(notes.Owner().Position() + Vec3(0, 0.3f, 0));
    player.Wait(0.3f);
    player.TakePicture("stage_microphone_singing");

    player.PlaceAt(AtTheMicrophone + Vec3(0, 0, -1.2f), 0);
    EXPECT_TRUE(player.WaitUntil([] { return !Speaker().IsPlaying(); }, 1)) << "beyond a metre it stops";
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
