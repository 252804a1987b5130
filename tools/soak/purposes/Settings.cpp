#include "engine/ui/widgets/Toggle.h"
#include "game/publisher/consent/GdprPopup.h"
#include "soak/Bot.h"
#include "soak/Dialogs.h"

namespace fernwick::soak {
namespace {

/// In the settings: turns the sound off and on again, and reads the privacy notice and accepts it.
class Settings final : public Purpose {
public:
    bool Choose(Bot&) override { return true; }

    Progress Step(Bot& bot) override {
        if (!OpenSettings(bot.Player())) return Progress::GivenUp;
        const bool done = ToggleSound(bot.Player()) && ReadPrivacyNotice(bot.Player());
        CloseSettings(bot.Player());
        return done ? Progress::Done : Progress::GivenUp;
    }

private:
    /// Off and on again, or on and off.
    static bool ToggleSound(test::Player& player) {
        const Toggle& sound = *test::Player::Find("Card/Sound").GetComponent<Toggle>();
        const bool wasOn = sound.IsOn();
        player.Tap(sound.Owner());
        player.Wait(0.3f);
        const bool turned = sound.IsOn() != wasOn;
        player.Tap(sound.Owner());
        player.Wait(0.3f);
        if (turned && sound.IsOn() == wasOn) return true;
        Log::Error("The sound's switch did not turn");
        return false;
    }

    /// Accepted the first time, closed after that.
    static bool ReadPrivacyNotice(test::Player& player) {
        player.Tap("Card/Privacy");
        player.Wait(0.4f);
        const Ref<SceneObject> button = NoticeButton();
        const bool shown = bool(button);
        if (shown) player.Tap(*button);
        player.Wait(0.3f);
        if (shown && !NoticeButton()) return true;
        Log::Error("The privacy notice did not show, or did not close");
        return false;
    }

    /// Whichever of the privacy notice's buttons to accept it or close it shows, if it shows.
    static Ref<SceneObject> NoticeButton() {
        // It shows over every scene, beside the club rather than in it.
        const Ref<GdprPopup> popup = FindComponent<GdprPopup>(Inactive::Include);
        const Ref<SceneObject> card = popup && popup->Owner().IsActive() ? popup->Owner().Find("Card") : nullptr;
        for (const std::string_view name : {"ReleaseAccept", "TestAccept", "ReleaseClose", "TestClose"}) {
            const Ref<SceneObject> button = card ? card->Find(name) : nullptr;
            if (button && button->IsActive()) return button;
        }
        return nullptr;
    }
};

const RegisterPurpose<Settings> registered("settings");

}  // namespace
}  // namespace fernwick::soak
