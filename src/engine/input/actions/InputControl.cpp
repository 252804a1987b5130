/*
 * Translates a binding's path into a device, a kind of reading and a button number, and later uses
 * these three to pick a value from the InputState or a short label. Parse does all the text work
 * once, so Read compares no strings.
 */
#include "engine/input/actions/InputControl.h"

#include "engine/base/EnumNames.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    // The characters go in as unsigned char because tolower is undefined for negative values.
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view WithoutPrefix(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}

std::optional<int> FindKey(std::string_view name) {
    for (const EnumEntry& entry : EnumEntries<Key>()) {
        // Digit keys are known by the bare digit: "Digit1" is compared as "1", so "<Keyboard>/1"
        // finds it and "<Keyboard>/Digit1" does not.
        if (SameName(WithoutPrefix(entry.name, "Digit"), name)) return entry.value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<InputControl> InputControl::Parse(std::string_view path) {
    using enum InputDevice;
    using enum Reading;
    static const std::pair<std::string_view, InputControl> pointerControls[] = {
        {"<Mouse>/leftButton", {Mouse, Button, static_cast<int>(MouseButton::Left)}},
        {"<Mouse>/rightButton", {Mouse, Button, static_cast<int>(MouseButton::Right)}},
        {"<Mouse>/middleButton", {Mouse, Button, static_cast<int>(MouseButton::Middle)}},
        {"<Mouse>/position", {Mouse, Position}},
        {"<Mouse>/delta", {Mouse, Delta}},
        {"<Mouse>/scroll", {Mouse, Scroll}},
        {"<Touchscreen>/press", {Touchscreen, Button}},
        {"<Touchscreen>/touch*/press", {Touchscreen, Button}},
        {"<Touchscreen>/position", {Touchscreen, Position}},
        {"<Touchscreen>/delta", {Touchscreen, Delta}},
    };
    for (const auto& [name, control] : pointerControls) {
        if (SameName(name, path)) return control;
    }

    constexpr std::string_view keyboard = "<Keyboard>/";
    // A path shorter than the prefix fails here, so the substr on the next line cannot throw.
    if (!SameName(path.substr(0, keyboard.size()), keyboard)) return std::nullopt;
    const std::optional<int> key = FindKey(path.substr(keyboard.size()));
    return key ? std::optional(InputControl(Keyboard, Button, *key)) : std::nullopt;
}

Vec2 InputControl::Read(const InputState& state) const {
    if (_device == InputDevice::Keyboard) return {state.IsHeld(static_cast<Key>(_button)), 0};

    const bool isMouse = _device == InputDevice::Mouse;
    switch (_reading) {
        // For touch the button number plays no part: one real touch is enough, and a mouse acting
        // as a finger does not count.
        case Reading::Button: return {isMouse ? state.IsHeld(static_cast<MouseButton>(_button)) : state.IsTouched(), 0};
        case Reading::Position: return isMouse ? state.MousePosition() : state.TouchPosition();
        case Reading::Delta: return isMouse ? state.MouseDelta() : state.TouchDelta();
        // Needs no look at the device, as Parse pairs Scroll with the mouse only.
        case Reading::Scroll: return state.Scroll();
    }
    return {};
}

std::string InputControl::DisplayName() const {
    if (_device == InputDevice::Touchscreen) return "Touch";
    if (_device == InputDevice::Mouse) {
        // Indexed by the value of MouseButton, so the labels must stay in that enum's order.
        return _reading == Reading::Button ? std::array{"LMB", "RMB", "MMB"}[_button] : "Mouse";
    }

    const auto key = static_cast<Key>(_button);
    if (key == Key::Escape) return "Esc";
    const std::string_view name = WithoutPrefix(EnumName(key), "Digit");
    // Relies on Key listing the modifiers in one run from LeftShift to RightAlt. Only they lose
    // their side, so LeftShift gives "Shift", while another key whose name begins with "Left"
    // keeps it.
    const bool isModifier = key >= Key::LeftShift && key <= Key::RightAlt;
    return std::string(isModifier ? WithoutPrefix(WithoutPrefix(name, "Left"), "Right") : name);
}

}  // namespace engine
