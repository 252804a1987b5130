/*
 * Collects window events as they come and applies them to the shared InputState together in the
 * frame's input phase, working out the input mode on the way. The functions of the Input namespace
 * pass their calls on to the engine's InputSystem.
 */
#include "engine/input/Input.h"

#include "engine/scene/Engine.h"

namespace engine {
namespace {

class InputSystem final : public System {
public:
    InputSystem() {
        Engine& engine = Engine::Current();
        if (engine.GetWindow() && engine.GetWindow()->HasTouchScreen()) _mode = InputMode::Touch;
        engine.OnWindowEvent.Add(this, [this](const WindowEvent& event) { _pending.push_back(event); });
        FrameLoop::Insert(Phase::Input, "Input", this, &InputSystem::Deliver);
    }

    InputMode Mode() const { return _mode; }

    void ForceTouchMode() {
        SetMode(InputMode::Touch);
        // Set after the switch, because SetMode does nothing once this holds.
        _modeIsForced = true;
    }

    InputState state;
    Event<InputMode> OnModeChanged;

private:
    void Deliver() {
        // Clears the last frame's presses and movement before new ones are added.
        state.BeginFrame();
        for (const WindowEvent& event : _pending) {
            if (std::holds_alternative<FingerEvent>(event)) SetMode(InputMode::Touch);
            // Letters only: a phone has keys too.
            const auto* key = std::get_if<KeyEvent>(&event);
            if (key && key->pressed && key->key >= Key::A && key->key <= Key::Z) SetMode(InputMode::KeyboardAndMouse);
            state.Apply(event);
        }
        _pending.clear();
    }

    void SetMode(InputMode mode) {
        // The old mode comes back from the exchange, so listeners hear only of a real change.
        if (!_modeIsForced && std::exchange(_mode, mode) != mode) OnModeChanged(mode);
    }

    std::vector<WindowEvent> _pending;
    InputMode _mode = InputMode::KeyboardAndMouse;
    bool _modeIsForced = false;
};

}  // namespace

InputState& Input::State() { return GetSystem<InputSystem>().state; }

void Input::SetCursorCaptured(bool captured) {
    if (Window* window = Engine::Current().GetWindow()) window->SetCursorCaptured(captured);
    // Kept even without a window, so that the state's own finger handling follows.
    State().SetCursorCaptured(captured);
}

InputMode Input::Mode() { return GetSystem<InputSystem>().Mode(); }

void Input::ForceTouchMode() { GetSystem<InputSystem>().ForceTouchMode(); }

Event<InputMode>& Input::OnModeChanged() { return GetSystem<InputSystem>().OnModeChanged; }

}  // namespace engine
