#include "soak/Dialogs.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/CanvasGroup.h"
#include "game/club/microphone/MicrophoneLogic.h"
#include "game/minigames/events/ScriptedEvent.h"
#include "game/player/pause/ExitWarningCanvas.h"
#include "game/publisher/Orsway.h"
#include "game/quests/reward/RateUsCanvas.h"
#include "game/quests/reward/RewardPopup.h"
#include "play/support/Player.h"

namespace fernwick::soak {

// A quest that something else finished shows its pay on a card that stops the game until it is taken, as the barman's
// clean bar does when a stain wiped for the board was his. The question whether the player likes the club, which
// comes once after the cake is brought, stops it too, and is put off as most players would.
void TakeShownPay(test::Player& player, RandomGenerator& random) {
    if (const Ref<RewardPopup> card = FindComponent<RewardPopup>(); card && card->IsShowing()) {
        player.Wait(0.6f);
        player.Tap("Quests/Reward/Dialog/Card/Collect");
        static_cast<void>(player.WaitUntil([&] { return !card->IsShowing(); }, 3));
    }
    const Ref<RateUsCanvas> question = FindComponent<RateUsCanvas>();
    const Ref<SceneObject> dialog = question ? question->Owner().Find("Dialog") : nullptr;
    if (dialog && dialog->IsActive()) {
        player.Wait(0.6f);
        player.Tap(*dialog->Find(random.Chance(0.5f) ? "Card/No" : "Card/Close"));
        static_cast<void>(player.WaitUntil([&] { return !dialog->IsActive(); }, 3));
    }
    static_cast<void>(AnswerTheMicrophone(player, random));
}

bool AnswerTheMicrophone(test::Player& player, RandomGenerator& random) {
    const Ref<MicrophoneLogic> microphone = FindComponent<MicrophoneLogic>();
    const Ref<SceneObject> dialog = microphone ? microphone->Owner().Find("Permission") : nullptr;
    const auto asking = [&] { return dialog && dialog->GetComponent<CanvasGroup>()->BlocksRaycasts(); };
    if (!asking()) return true;
    Answer(player, *dialog->Find(random.Chance(0.5f) ? "Card/Yes" : "Card/No"));
    player.Wait(0.3f);
    if (!asking()) return true;
    Log::Error("The microphone's question did not close");
    return false;
}

void Answer(test::Player& player, const SceneObject& button) {
    const bool keys = player.Mode() == InputMode::KeyboardAndMouse;
    if (keys && Input::IsCursorCaptured()) player.PressKey(Key::Escape);
    player.Tap(button);
    player.Wait(0.2f);
    if (keys && !Input::IsCursorCaptured()) player.Tap(Vec2(Engine::Current().ScreenSize()) / 2.0f);
}

bool OpenSettings(test::Player& player) {
    // An advertisement that the bot started at the stand covers the settings button until it ends, as for a player.
    if (!player.WaitUntil([] { return !Orsway::IsRewardedShowing() && !Orsway::IsInterstitialShowing(); }, 60)) {
        Log::Error("An advertisement did not end");
        return false;
    }
    // A question that the club asks while the evening goes on lies over the settings' card: it is answered first.
    for (const Ref<ExitWarningCanvas>& question : FindComponents<ExitWarningCanvas>()) {
        if (question->IsShowing()) Answer(player, *question->Owner().Find("Card/No"));
    }
    if (player.Mode() == InputMode::KeyboardAndMouse) player.PressKey(Key::Escape);
    player.Tap("Settings/Open");
    player.Wait(0.4f);
    if (Time::Scale() != 0) {
        Log::Error("The settings did not pause the game");
        return false;
    }
    return true;
}

void CloseSettings(test::Player& player) {
    player.Tap("Card/Back");
    player.Wait(0.4f);
    if (Time::Scale() == 0) throw std::runtime_error("The game did not resume");
    if (player.Mode() == InputMode::KeyboardAndMouse && !Input::IsCursorCaptured()) {
        player.Tap(Vec2(Engine::Current().ScreenSize()) / 2.0f);
    }
}

// A visit may start a mini game, which keeps the player where it plays; a player who wants to walk off leaves it
// through its panel's exit first.
bool LeaveSetPiece(test::Player& player) {
    for (const Ref<ScriptedEvent>& event : FindComponents<ScriptedEvent>()) {
        if (!event || !event->IsPlaying()) continue;
        const Ref<SceneObject> exit = event->Owner().Find("Panel/Exit");
        if (!exit || !exit->IsActive()) continue;
        player.Tap(*exit);
        player.Wait(0.3f);
        for (const Ref<ExitWarningCanvas>& question : FindComponents<ExitWarningCanvas>()) {
            if (question->IsShowing()) Answer(player, *question->Owner().Find("Card/Yes"));
        }
        if (!event || !event->IsPlaying()) return true;
    }
    return false;
}

}  // namespace fernwick::soak
