#pragma once

#include <array>

#include "engine/input/actions/InputActionAsset.h"
#include "game/core/Game.h"

namespace fernwick {

/// The keyboard and mouse map, config/player/pc_input_action, with its actions by name.
class PcInputAction final : public InputActionAsset {
public:
    /// Hears of every start, performance and cancellation. It must be an `Object` as well.
    class IGameControlsActions {
    public:
        virtual void OnMovement(const InputAction::Context&) {}
        virtual void OnPoint(const InputAction::Context&) {}
        virtual void OnGrab(const InputAction::Context&) {}
        virtual void OnUse(const InputAction::Context&) {}
        virtual void OnJump(const InputAction::Context&) {}
        virtual void OnClick(const InputAction::Context&) {}
        virtual void OnAttack(const InputAction::Context&) {}
        virtual void OnThrow(const InputAction::Context&) {}
        virtual void OnInfo(const InputAction::Context&) {}
        virtual void OnConsume(const InputAction::Context&) {}

    protected:
        ~IGameControlsActions() = default;
    };

    /// The map "GameControls".
    class GameControlsActions {
    public:
        /// Throws `std::out_of_range` when the map or one of its actions is missing.
        explicit GameControlsActions(InputActionAsset& asset);

        InputAction& Movement() const { return *_actions[0]; }
        InputAction& Point() const { return *_actions[1]; }
        InputAction& Grab() const { return *_actions[2]; }
        InputAction& Use() const { return *_actions[3]; }
        InputAction& Jump() const { return *_actions[4]; }
        InputAction& Click() const { return *_actions[5]; }
        InputAction& Attack() const { return *_actions[6]; }
        InputAction& Throw() const { return *_actions[7]; }
        InputAction& Info() const { return *_actions[8]; }
        InputAction& Consume() const { return *_actions[9]; }

        InputActionMap& Get() const { return _map; }
        bool IsEnabled() const { return _map.IsEnabled(); }
        void Enable() { _map.Enable(); }
        void Disable() { _map.Disable(); }

        /// A receiver is added once, however often it is given.
        void AddCallbacks(IGameControlsActions* receiver);
        void RemoveCallbacks(IGameControlsActions* receiver);
        /// Replaces all receivers; null leaves none.
        void SetCallbacks(IGameControlsActions* receiver);

    private:
        void UnregisterCallbacks(IGameControlsActions* receiver);

        InputActionMap& _map;
        std::vector<InputAction*> _actions;
        std::vector<Ref<IGameControlsActions>> _receivers;
    };

    PcInputAction();

    GameControlsActions& GameControls() { return _gameControls; }
    const GameControlsActions& GameControls() const { return _gameControls; }

private:
    GameControlsActions _gameControls{*this};
};

}  // namespace fernwick
