/*
 * Builds live actions from a parsed document and finds them again by name, id or binding. The
 * asset makes one map after another, each map sorts its binding rows under the actions they name,
 * and the asset then keeps a flat list of pointers to all actions for searches across maps. Every
 * action refers to the asset's one filter and to the caller's InputState, so the asset can be
 * neither copied nor outlive that state.
 */
#include "engine/input/actions/InputActionAsset.h"

#include "engine/assets/Codec.h"

namespace engine {
namespace {

std::string TextOf(const Data& data, std::string_view key) { return data.Get(key, std::string()); }

// Empty or absent entries pass; anything else is refused at load rather than silently ignored
// during play.
void RefuseModifiers(const Data& data) {
    for (const char* key : {"processors", "interactions"}) {
        if (!TextOf(data, key).empty()) data[key].Fail("not supported");
    }
}

InputBinding ReadBinding(const Data& data) {
    RefuseModifiers(data);
    InputBinding binding{
        .name = TextOf(data, "name"),
        .id = TextOf(data, "id"),
        .path = data["path"].String(),
        .groups = TextOf(data, "groups"),
        .action = data["action"].String(),
        .isComposite = data.Get("isComposite", false),
        .isPartOfComposite = data.Get("isPartOfComposite", false),
    };
    if (binding.isComposite) {
        // Composite names must match in letter case, unlike control paths. InputAction reads any
        // composite other than "OneModifier" as four directions, so an unknown one must be stopped
        // here.
        if (binding.path != "2DVector" && binding.path != "OneModifier") data["path"].Fail("no such composite");
    } else {
        binding.control = InputControl::Parse(binding.path);
        if (!binding.control) data["path"].Fail("no such control");
    }
    return binding;
}

// Leaves the bindings empty; the map's constructor fills them in from its own list.
InputAction::Settings ReadAction(const Data& data) {
    RefuseModifiers(data);
    return {.name = data["name"].String(),
            .id = TextOf(data, "id"),
            .type = data.Get("type", InputActionType::Button),
            .initialStateCheck = data.Get("initialStateCheck", false)};
}

}  // namespace

InputActionMap::InputActionMap(const Data& data, InputState& state, const InputBindingFilter& filter)
    : _name(data["name"].String()) {
    const Data actionList = data["actions"];
    const Data bindingList = data["bindings"];

    // Settings are gathered first because an InputAction takes its bindings when it is made and
    // has no way to add more.
    std::vector<InputAction::Settings> actions;
    for (const Data& action : actionList.Items()) actions.push_back(ReadAction(action));
    for (const Data& row : bindingList.Items()) {
        InputBinding binding = ReadBinding(row);
        const auto owner = std::ranges::find(actions, binding.action, &InputAction::Settings::name);
        // Fail must not return, since the next line dereferences owner.
        if (owner == actions.end()) row["action"].Fail("no such action");
        // Rows keep the document's order, which leaves parts right behind their composite, where
        // ReadPart looks for them.
        owner->bindings.push_back(std::move(binding));
    }
    for (auto& settings : actions)
        _actions.push_back(std::make_unique<InputAction>(std::move(settings), state, filter));
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
    for (const auto& action : _actions) {
        // An action without an id has an empty one, which an empty search text would otherwise
        // match.
        if (action->Name() == nameOrId || (!nameOrId.empty() && action->Id() == nameOrId)) return action.get();
    }
    return nullptr;
}

// A map without actions reads as disabled even after Enable.
bool InputActionMap::IsEnabled() const { return std::ranges::any_of(_actions, &InputAction::IsEnabled); }

void InputActionMap::Enable() { std::ranges::for_each(_actions, &InputAction::Enable); }

void InputActionMap::Disable() { std::ranges::for_each(_actions, &InputAction::Disable); }

InputActionAsset::InputActionAsset(const Data& document, InputState& state) : _name(TextOf(document, "name")) {
    const Data maps = document["maps"];
    const Data schemes = document["controlSchemes"];
    for (const Data& map : maps.Items()) {
        // A growing _maps may move the maps, but the actions sit behind unique_ptr, so these
        // pointers hold.
        for (const auto& action : _maps.emplace_back(map, state, _filter).Actions()) _actions.push_back(action.get());
    }
    for (const Data& scheme : schemes.Items()) _controlSchemes.push_back(scheme["name"].String());
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name, bool throwIfNotFound) {
    const auto found = std::ranges::find(_maps, name, &InputActionMap::Name);
    // The pointer stays good for the asset's life, as _maps grows only in the constructor.
    if (found != _maps.end()) return &*found;
    if (throwIfNotFound) throw std::out_of_range(fmt::format("{} has no action map \"{}\"", _name, name));
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    // When two maps share an action name, the map that comes first in the document wins.
    for (const InputActionMap& map : _maps) {
        if (InputAction* action = map.FindAction(nameOrId)) return action;
    }
    if (throwIfNotFound) throw std::out_of_range(fmt::format("{} has no action \"{}\"", _name, nameOrId));
    return nullptr;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
    for (InputAction* candidate : _actions) {
        const auto bindings = candidate->Bindings();
        const auto found = std::ranges::find_if(bindings, [&](const auto& binding) { return binding.Matches(mask); });
        if (found == bindings.end()) continue;
        action = candidate;
        // Composites and their parts count too: with a composite in front, its first part has
        // index 1.
        return static_cast<int>(found - bindings.begin());
    }
    action = nullptr;
    return -1;
}

// Gives copies, numbered across all actions: after an action with three bindings, the next one's
// first is at 3 here, though FindBinding calls it 0.
std::vector<InputBinding> InputActionAsset::Bindings() const {
    std::vector<InputBinding> all;
    for (const InputAction* action : _actions) std::ranges::copy(action->Bindings(), std::back_inserter(all));
    return all;
}

// Compares addresses, so the same action in another asset made from the same document is not
// contained.
bool InputActionAsset::Contains(const InputAction& action) const { return std::ranges::count(_actions, &action) > 0; }

void InputActionAsset::Enable() { std::ranges::for_each(_maps, &InputActionMap::Enable); }

void InputActionAsset::Disable() { std::ranges::for_each(_maps, &InputActionMap::Disable); }

}  // namespace engine
