#pragma once

#include "game/core/Game.h"
#include "game/player/pause/IExitConfirmation.h"

namespace engine {
class CanvasGroup;
}

namespace fernwick {

class CustomButton;
class GamePauseService;

/// The yes-or-no dialog before leaving a set piece. The game is paused while it is open.
class ExitWarningCanvas final : public Component, public IExitConfirmation {
public:
    static constexpr std::string_view PauseKey = "ExitWarning";

    static void Describe(Schema<ExitWarningCanvas>& schema);

    void Request(std::function<void()> onConfirmed) override;
    /// The same, and `onDeclined` hears a no.
    void Ask(std::function<void()> onConfirmed, std::function<void()> onDeclined);
    /// Answers no for the player, if it is asking.
    void Decline() { HandleNo(); }
    bool IsShowing() const { return _isShowing; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleYes();
    void HandleNo();
    void Close();

    Ref<CanvasGroup> _canvasGroup;
    Ref<CustomButton> _yesButton;
    Ref<CustomButton> _noButton;
    bool _pausesGame = true;  ///< Otherwise the game goes on while it asks.

    Ref<GamePauseService> _pauseService;
    std::function<void()> _onConfirmed;
    std::function<void()> _onDeclined;
    bool _isShowing = false;
};

}  // namespace fernwick
