/*
 * Asks the player a yes or no question, holding a pause meanwhile if so configured, and runs the
 * callback for the answer. Ask opens the question, and both buttons as well as disabling the
 * component end it through Close, which gives the pause back.
 */
#include "game/player/pause/ExitWarningCanvas.h"

#include "engine/ui/CanvasGroup.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/pause/GamePauseService.h"

namespace fernwick {

void ExitWarningCanvas::Describe(Schema<ExitWarningCanvas>& schema) {
    schema.Required("canvasGroup", &ExitWarningCanvas::_canvasGroup)
        .Required("yesButton", &ExitWarningCanvas::_yesButton)
        .Required("noButton", &ExitWarningCanvas::_noButton)
        .Field("pausesGame", &ExitWarningCanvas::_pausesGame);
}

void ExitWarningCanvas::Request(std::function<void()> onConfirmed) { Ask(std::move(onConfirmed), nullptr); }

void ExitWarningCanvas::Ask(std::function<void()> onConfirmed, std::function<void()> onDeclined) {
    // While it is disabled nobody could answer, and the pause would never end.
    if (_isShowing || !IsActiveAndEnabled()) return;
    // Reached only when no question is open, so callbacks still waiting for an answer are never
    // overwritten. A refused request calls neither of its own.
    _onConfirmed = std::move(onConfirmed);
    _onDeclined = std::move(onDeclined);
    _isShowing = true;
    if (_pauseService && _pausesGame) _pauseService->Request(PauseKey);
    _canvasGroup->SetVisible(true);
}

// The title screen has no game to pause.
void ExitWarningCanvas::Inject(Container& services) { _pauseService = services.TryResolve<GamePauseService>(); }

void ExitWarningCanvas::Awake() { _canvasGroup->SetVisible(false); }

void ExitWarningCanvas::OnEnable() {
    ListenWhileEnabled(_yesButton, &CustomButton::OnClick, &ExitWarningCanvas::HandleYes);
    ListenWhileEnabled(_noButton, &CustomButton::OnClick, &ExitWarningCanvas::HandleNo);
}

// Disabling counts as no answer: the pause ends, and neither callback runs.
void ExitWarningCanvas::OnDisable() { Close(); }

void ExitWarningCanvas::HandleYes() {
    // The callback is taken out first because Close clears both, and it runs last so that it finds
    // the pause released and may ask a new question.
    const std::function<void()> leave = std::move(_onConfirmed);
    Close();
    if (leave) leave();
}

void ExitWarningCanvas::HandleNo() {
    const std::function<void()> declined = std::move(_onDeclined);
    Close();
    if (declined) declined();
}

void ExitWarningCanvas::Close() {
    // Only the first call after an Ask gets past this, so each pause request is released once,
    // even if the component is disabled after an answer.
    if (!std::exchange(_isShowing, false)) return;
    _onConfirmed = nullptr;
    _onDeclined = nullptr;
    if (_pauseService && _pausesGame) _pauseService->Release(PauseKey);
    _canvasGroup->SetVisible(false);
}

}  // namespace fernwick
