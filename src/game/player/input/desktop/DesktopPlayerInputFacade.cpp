/*
 * Raises the player's events from keyboard and mouse actions and decides each frame whether the
 * game or the player has the cursor. Update weighs the input mode, the window's focus, the pause,
 * the event camera and dialogs, and from these switches two action maps. An event camera rules out
 * the first map and is a condition of the second, so no Update ends with both enabled.
 */
#include "game/player/input/desktop/DesktopPlayerInputFacade.h"

#include "engine/input/Input.h"
#include "engine/ui/events/FreeCursor.h"
#include "game/player/camera/CameraService.h"
#include "game/player/input/touch/DraggingInputs.h"
#include "game/player/pause/GamePauseService.h"

namespace fernwick {
namespace {

/// Ahead of those who read the movement.
constexpr int InputOrder = -100;

}  // namespace

void DesktopPlayerInputFacade::Describe(Schema<DesktopPlayerInputFacade>& schema) {
    schema.ExecutionOrder(InputOrder).Field("degreesPerPixel", &DesktopPlayerInputFacade::_degreesPerPixel);
}

Vec2 DesktopPlayerInputFacade::CameraInput() const {
    // Whoever turns multiplies by the frame's length, and the mouse has moved as far however long that was.
    const float frameTime = Time::DeltaTime();
    // With 0.12 degrees a pixel, 10 pixels in a frame of 0.02 seconds give 60 here, and 60 times
    // 0.02 is again 1.2 degrees. A frame of no length gives no turn instead of a division by zero.
    return frameTime > 0.0f ? _actions.GameControls().Point().Value() * _degreesPerPixel / frameTime : Vec2(0.0f);
}

void DesktopPlayerInputFacade::Inject(Container& services) {
    services.Fill(_cameraService, _pauseService, _draggingInputs);
}

void DesktopPlayerInputFacade::OnEnable() {
    _actions.GameControls().AddCallbacks(this);
    ListenWhileEnabled(_draggingInputs, &DraggingInputs::OnDragStop, &DesktopPlayerInputFacade::OnWorldClicked);
}

void DesktopPlayerInputFacade::OnDisable() {
    // The maps go off while this is still a receiver, so that a cancellation raised by that can
    // still end a press.
    SetInControl(false);
    SetSetPieceKeys(false);
    _actions.GameControls().RemoveCallbacks(this);
}

void DesktopPlayerInputFacade::Update() {
    const bool playing = Input::Mode() == InputMode::KeyboardAndMouse && !GameNeedsCursor();
    if (!playing) {
        _freedByPlayer = false;
    } else if (Input::WasPressed(Key::Escape)) {
        _freedByPlayer = !_freedByPlayer;
    }
    // Focus is left out of `playing`, so that losing it frees the cursor without forgetting the
    // player's own choice by Escape.
    const bool keyboard = Input::Mode() == InputMode::KeyboardAndMouse && Input::State().HasFocus();
    SetInControl(playing && !_freedByPlayer && keyboard);
    SetSetPieceKeys(keyboard && _cameraService->IsEventActive() && !_pauseService->IsPaused() &&
                    !FreeCursor::IsWanted());
}

void DesktopPlayerInputFacade::Raise(const InputAction::Context& context, Event<>& pressed, Event<>* released) {
    if (context.phase == InputActionPhase::Performed) pressed();
    if (context.phase == InputActionPhase::Canceled && released) (*released)();
}

bool DesktopPlayerInputFacade::GameNeedsCursor() const {
    return _pauseService->IsPaused() || _cameraService->IsEventActive() || FreeCursor::IsWanted();
}

void DesktopPlayerInputFacade::SetInControl(bool inControl) {
    // Update calls this every frame, so the cursor is touched only when the map's state really
    // changes.
    if (inControl == _actions.GameControls().IsEnabled()) return;
    Input::SetCursorCaptured(inControl);
    if (inControl) return _actions.GameControls().Enable();
    _actions.GameControls().Disable();
}

void DesktopPlayerInputFacade::SetSetPieceKeys(bool enabled) {
    PcInputAction::GameControlsActions& keys = _setPieceActions.GameControls();
    if (enabled == keys.IsEnabled()) return;
    if (enabled) return keys.Enable();
    keys.Disable();
}

}  // namespace fernwick
