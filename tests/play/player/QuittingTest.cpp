/*
 * Asks to quit by closing the window and by the title screen's button, and follows each request
 * until the engine's quit flag is set or the question is gone. Both ways put up the same card,
 * where No leaves the flag unset and Yes sets it. The waits of 0.3 s give the card time to appear
 * or fade before it is read.
 */
#include "engine/platform/WindowEvent.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/pause/GamePauseService.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class Quitting : public BothWaysTest {
protected:
    /// What the window reports when its close button is pressed.
    static void CloseTheWindow() { Engine::Current().PostEvent(QuitEvent{}); }
    static bool Quit() { return Engine::Current().IsQuitRequested(); }
    // An active card counts only once the group above it is more than half opaque, so an alpha of
    // exactly 0.5 reads as not asking.
    static bool Asking() { return Player::Find("QuitWarning/Card").IsActive() && Opacity() > 0.5f; }
    static float Opacity() { return Player::Find("QuitWarning").GetComponent<CanvasGroup>()->Alpha(); }
};
PLAY_BOTH_WAYS(Quitting);

TEST_P(Quitting, ClosingTheWindowInTheClubAsksFirstAndOnlyYesQuits) {
    CloseTheWindow();
    player.Wait(0.3f);
    EXPECT_FALSE(Quit()) << "not at once";
    EXPECT_TRUE(Asking());
    EXPECT_TRUE(Get<GamePauseService>().IsPaused());
    player.TakePicture(fmt::format("quit_asked_{}", EnumName(GetParam())));
    player.Tap("QuitWarning/Card/No");
    player.Wait(0.3f);
    EXPECT_FALSE(Quit());
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(Get<GamePauseService>().IsPaused()) << "back to work";

    CloseTheWindow();
    player.Wait(0.3f);
    CloseTheWindow();
    player.Wait(0.3f);
    EXPECT_FALSE(Quit()) << "a second close waits for the answer";
    player.Tap("QuitWarning/Card/Yes");
    EXPECT_TRUE(Quit());
}

TEST_P(Quitting, TheSettingsLeadToTheTitleScreenWhoseQuitAsksFirst) {
    // With keys and mouse, Escape frees the cursor for the settings' button.
    if (GetParam() == InputMode::KeyboardAndMouse) player.PressKey(Key::Escape);
    player.Tap("Settings/Open");
    player.Wait(0.6f);
    player.Tap("Settings/**/TitleScreen");
    // An assertion, because the taps that follow need the title screen's own objects.
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "SplashScene"; }));
    player.Wait(0.6f);
    player.Tap("Splash/Quit");
    player.Wait(0.3f);
    EXPECT_FALSE(Quit());
    EXPECT_TRUE(Asking());
    player.TakePicture(fmt::format("quit_from_the_title_{}", EnumName(GetParam())));
    player.Tap("QuitWarning/Card/No");
    player.Wait(0.3f);
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(Player::Find("Play/Pulse/Button").IsActive()) << "still on the title screen";

    // The same question must also answer the window's close button in this scene, where Yes is
    // tried at last.
    CloseTheWindow();
    player.Wait(0.3f);
    EXPECT_FALSE(Quit());
    player.Tap("QuitWarning/Card/Yes");
    EXPECT_TRUE(Quit());
}

}  // namespace
}  // namespace fernwick::test
