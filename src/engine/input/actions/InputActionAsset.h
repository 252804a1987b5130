#pragma once

#include <memory>

#include "engine/assets/Data.h"
#include "engine/input/actions/InputAction.h"

namespace engine {

/// Actions that are switched on and off together.
class InputActionMap {
public:
    InputActionMap(const Data& data, InputState& state, const InputBindingFilter& filter);

    const std::string& Name() const { return _name; }
    std::span<const std::unique_ptr<InputAction>> Actions() const { return _actions; }
    /// Null when there is none.
    InputAction* FindAction(std::string_view nameOrId) const;

    /// At least one of its actions is.
    bool IsEnabled() const;
    void Enable();
    void Disable();

private:
    std::string _name;
    std::vector<std::unique_ptr<InputAction>> _actions;
};

/// The live maps of one action document. Each owner makes its own, so that its listeners are nobody else's business.
class InputActionAsset {
public:
    /// Throws `ContentError` for a bad document. The state must outlive the asset.
    InputActionAsset(const Data& document, InputState& state);
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& Name() const { return _name; }
    std::span<const std::string> ControlSchemes() const { return _controlSchemes; }
    /// Narrows the bindings of all maps, from the next input on.
    InputBindingFilter& Filter() { return _filter; }
    const InputBindingFilter& Filter() const { return _filter; }

    /// Both throw `std::out_of_range` for an unknown name when asked to, and otherwise give null.
    InputActionMap* FindActionMap(std::string_view name, bool throwIfNotFound = false);
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    /// The index of the first match among its action's bindings, or -1.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;

    /// Of all maps, in the order of the document.
    std::span<InputAction* const> Actions() const { return _actions; }
    std::vector<InputBinding> Bindings() const;
    bool Contains(const InputAction& action) const;

    void Enable();
    void Disable();

private:
    std::string _name;
    std::vector<std::string> _controlSchemes;
    InputBindingFilter _filter;
    std::vector<InputActionMap> _maps;
    std::vector<InputAction*> _actions;
};

}  // namespace engine
