/*
 * Turns keys, mouse and touches into Started, Performed and Canceled events. While an action is
 * enabled, each OnChanged of the InputState makes it read its bindings again through the filter
 * and keep the strongest reading; only a difference from the last reading raises events.
 */
#include "engine/input/actions/InputAction.h"

#include "engine/input/InputState.h"

namespace engine {

bool InputBinding::Matches(const InputBinding& mask) const {
    const auto agrees = [&](std::string InputBinding::*text) {
        return (mask.*text).empty() || mask.*text == this->*text;
    };
    // The added semicolons make only whole names match: a mask of "Pad" is not found in
    // ";Touch;Gamepad;".
    const bool inGroup = mask.groups.empty() || (";" + groups + ";").find(";" + mask.groups + ";") != std::string::npos;
    return inGroup && agrees(&InputBinding::name) && agrees(&InputBinding::id) && agrees(&InputBinding::path) &&
           agrees(&InputBinding::action);
}

// Once devices is set, the binding must have a control, so callers keep composites out. An empty
// device list accepts nothing.
bool InputBindingFilter::Accepts(const InputBinding& binding) const {
    if (mask && !binding.Matches(*mask)) return false;
    return !devices || std::ranges::count(*devices, binding.control->Device()) > 0;
}

InputAction::InputAction(Settings settings, InputState& state, const InputBindingFilter& filter)
    : _settings(std::move(settings)), _state(state), _filter(filter) {}

std::string InputAction::DisplayName() const {
    for (const InputBinding& binding : Bindings()) {
        if (binding.control && _filter.Accepts(binding)) return binding.control->DisplayName();
    }
    return {};
}

void InputAction::Enable() {
    if (std::exchange(_enabled, true)) return;
    _state.OnChanged.Add(this, &InputAction::Refresh);
    // Without the initial check, controls already held are ignored until all bindings have read at
    // rest once.
    _awaitsRelease = !_settings.initialStateCheck;
    Refresh();
}

void InputAction::Disable() {
    if (!std::exchange(_enabled, false)) return;
    _state.OnChanged.Remove(this, &InputAction::Refresh);
    // _enabled is already false here, so even a PassThrough action ends with Canceled.
    MoveTo({});
}

void InputAction::Refresh() {
    if (!_enabled) return;
    const Reading reading = Read();
    _awaitsRelease &= reading.actuated;
    if (!_awaitsRelease) MoveTo(reading);
}

void InputAction::MoveTo(Reading reading) {
    const Reading before = std::exchange(_reading, reading);
    if (reading == before) return;

    if (_settings.type == InputActionType::PassThrough && _enabled)
        return Performed({*this, InputActionPhase::Performed, reading.value});
    if (!reading.actuated) return Canceled({*this, InputActionPhase::Canceled, reading.value});
    if (before.actuated && _settings.type == InputActionType::Button) return;

    // A Started listener may disable the action, which puts _reading back to rest; Performed is
    // then left out.
    const Ref<InputAction> alive = this;
    if (!before.actuated) Started({*this, InputActionPhase::Started, reading.value});
    if (alive && _reading.actuated) Performed({*this, InputActionPhase::Performed, reading.value});
}

InputAction::Reading InputAction::Read() const {
    Reading strongest;
    for (size_t index = 0; index < Bindings().size(); ++index) {
        if (Bindings()[index].isPartOfComposite) continue;
        const Reading reading = ReadBinding(index);
        // With >= a later binding wins a tie, and an actuated reading of zero length still
        // replaces the initial one.
        if (reading.actuated && LengthSquared(reading.value) >= LengthSquared(strongest.value)) strongest = reading;
    }
    return strongest;
}

InputAction::Reading InputAction::ReadBinding(size_t index) const {
    const InputBinding& binding = Bindings()[index];
    if (binding.path == "OneModifier") {
        // A held modifier keeps the action actuated even while the other part reads zero, as the
        // delta of a still mouse does.
        return IsZero(ReadPart(index, "modifier")) ? Reading{} : Reading{ReadPart(index, "binding"), true};
    }

    Vec2 value;
    if (binding.isComposite) {
        // Opposite directions cancel out; up with right gives about (0.71, 0.71), not (1, 1).
        value = Normalized(Vec2(ReadPart(index, "right").x - ReadPart(index, "left").x,
                                ReadPart(index, "up").x - ReadPart(index, "down").x));
    } else if (_filter.Accepts(binding)) {
        value = binding.control->Read(_state);
    }
    return {value, !IsZero(value)};
}

Vec2 InputAction::ReadPart(size_t composite, std::string_view role) const {
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    for (const InputBinding& part : Bindings().subspan(composite + 1)) {
        if (!part.isPartOfComposite) break;
        // Only the part's name is lowered, so role must come in lower case. Parts may share a
        // role: the first that is not zero counts.
        if (!std::ranges::equal(part.name, role, {}, lower) || !_filter.Accepts(part)) continue;
        if (const Vec2 value = part.control->Read(_state); !IsZero(value)) return value;
    }
    return {};
}

}  // namespace engine
