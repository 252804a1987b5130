#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/WindowEvent.h"

namespace engine {

class InputState;

enum class InputDevice { Keyboard, Mouse, Touchscreen };

/// One thing on a device that a binding can read.
class InputControl {
public:
    /// From a path such as "<Keyboard>/w", "<Mouse>/leftButton" or "<Touchscreen>/touch*/press", in any letter case.
    static std::optional<InputControl> Parse(std::string_view path);

    InputDevice Device() const { return _device; }
    /// A button reads 0 or 1 in x.
    Vec2 Read(const InputState& state) const;
    /// Short enough for a key cap: "E", "Space", "Ctrl", "LMB".
    std::string DisplayName() const;

private:
    enum class Reading { Button, Position, Delta, Scroll };

    InputControl(InputDevice device, Reading reading, int button = 0)
        : _device(device), _reading(reading), _button(button) {}

    InputDevice _device;
    Reading _reading;
    int _button;
};

}  // namespace engine
