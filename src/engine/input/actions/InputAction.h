#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/input/actions/InputControl.h"

namespace engine {

enum class InputActionType {
    Value,        ///< Performed when it leaves rest, and on every change after that.
    Button,       ///< Performed once for each press.
    PassThrough,  ///< Performed on every change; never started.
};

enum class InputActionPhase { Started, Performed, Canceled };

/// One row of a map's bindings. A composite is followed by its parts.
struct InputBinding {
    /// Whether it agrees with every text that the mask does not leave empty.
    bool Matches(const InputBinding& mask) const;

    std::string name;  ///< For a part, its role: "up", "modifier".
    std::string id;
    std::string path;    ///< A control or, for a composite, "2DVector" or "OneModifier".
    std::string groups;  ///< Control schemes, parted by ';'.
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;
    std::optional<InputControl> control;  ///< Absent for a composite.
};

/// Which bindings count.
struct InputBindingFilter {
    bool Accepts(const InputBinding& binding) const;

    std::optional<InputBinding> mask;
    std::optional<std::vector<InputDevice>> devices;
};

/// A verb of the player's, fed by whichever of its bindings is pushed furthest. It is at rest until it is enabled.
class InputAction final : public Object {
public:
    struct Context {
        InputAction& action;
        InputActionPhase phase;
        Vec2 value;
    };

    struct Settings {
        std::string name;
        std::string id;
        InputActionType type = InputActionType::Button;
        bool initialStateCheck = false;  ///< A control that is held already counts when the action is enabled.
        std::vector<InputBinding> bindings;
    };

    /// The state and the filter must outlive the action.
    InputAction(Settings settings, InputState& state, const InputBindingFilter& filter);

    Event<const Context&> Started;
    Event<const Context&> Performed;
    Event<const Context&> Canceled;

    const std::string& Name() const { return _settings.name; }
    const std::string& Id() const { return _settings.id; }
    std::span<const InputBinding> Bindings() const { return _settings.bindings; }
    /// The first control's name, for a key cap.
    std::string DisplayName() const;

    bool IsEnabled() const { return _enabled; }
    void Enable();
    /// Cancels it if it is under way.
    void Disable();

    bool IsPressed() const { return _reading.actuated; }
    Vec2 Value() const { return _reading.value; }

private:
    struct Reading {
        Vec2 value;
        bool actuated = false;

        bool operator==(const Reading&) const = default;
    };

    void Refresh();
    void MoveTo(Reading reading);
    Reading Read() const;
    Reading ReadBinding(size_t index) const;
    Vec2 ReadPart(size_t composite, std::string_view role) const;

    Settings _settings;
    InputState& _state;
    const InputBindingFilter& _filter;
    Reading _reading;
    bool _enabled = false;
    bool _awaitsRelease = false;
};

}  // namespace engine
