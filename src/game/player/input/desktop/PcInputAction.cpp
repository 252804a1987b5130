/*
 * Loads the keyboard and mouse map and connects receivers to its actions. The constructor looks
 * the actions up in the order of NamedActions, and adding or removing a receiver walks both lists
 * by one index, which pairs each action with its handler.
 */
#include "game/player/input/desktop/PcInputAction.h"

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"

namespace fernwick {
namespace {

using Receiver = PcInputAction::IGameControlsActions;

struct NamedAction {
    std::string_view name;
    void (Receiver::*handler)(const InputAction::Context&);
};

/// In the order in which the accessors index them.
constexpr NamedAction NamedActions[] = {
    {"Movement", &Receiver::OnMovement}, {"Point", &Receiver::OnPoint}, {"Grab", &Receiver::OnGrab},
    {"Use", &Receiver::OnUse},           {"Jump", &Receiver::OnJump},   {"Click", &Receiver::OnClick},
    {"Attack", &Receiver::OnAttack},     {"Throw", &Receiver::OnThrow}, {"Info", &Receiver::OnInfo},
    {"Consume", &Receiver::OnConsume},
};

// One handler hears all three and has to tell them apart by the context's phase.
constexpr std::array Notifications{&InputAction::Started, &InputAction::Performed, &InputAction::Canceled};

}  // namespace

// The base class is built before `_gameControls`, which looks up its map and actions at once.
PcInputAction::PcInputAction() : InputActionAsset(Assets::Document("config/player/pc_input_action"), Input::State()) {}

PcInputAction::GameControlsActions::GameControlsActions(InputActionAsset& asset)
    : _map(*asset.FindActionMap("GameControls", true)) {
    // "Use" is at index 3 in the table, in this list and in its accessor; moving a row means
    // changing the accessors too.
    for (const NamedAction& action : NamedActions) _actions.push_back(asset.FindAction(action.name, true));
}

void PcInputAction::GameControlsActions::AddCallbacks(Receiver* receiver) {
    if (!receiver || std::ranges::count(_receivers, Ref(receiver)) > 0) return;
    _receivers.emplace_back(receiver);
    for (size_t index = 0; index < _actions.size(); ++index) {
        for (const auto event : Notifications) (_actions[index]->*event).Add(receiver, NamedActions[index].handler);
    }
}

void PcInputAction::GameControlsActions::RemoveCallbacks(Receiver* receiver) {
    if (receiver && std::erase(_receivers, Ref(receiver)) > 0) UnregisterCallbacks(receiver);
}

void PcInputAction::GameControlsActions::SetCallbacks(Receiver* receiver) {
    // The list is emptied first, or AddCallbacks would take a receiver that was already in it for
    // a duplicate and leave it without callbacks.
    for (const Ref<Receiver>& old : std::exchange(_receivers, {})) {
        if (old) UnregisterCallbacks(old);
    }
    AddCallbacks(receiver);
}

void PcInputAction::GameControlsActions::UnregisterCallbacks(Receiver* receiver) {
    for (size_t index = 0; index < _actions.size(); ++index) {
        for (const auto event : Notifications) (_actions[index]->*event).Remove(receiver, NamedActions[index].handler);
    }
}

}  // namespace fernwick
