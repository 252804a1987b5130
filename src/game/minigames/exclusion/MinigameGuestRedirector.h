#pragma once

#include "game/actors/framework/ActorStates.h"
#include "game/core/Game.h"

namespace fernwick {

class BowlingEvent;
class DartsEvent;
class StateBase;
class StateMachineModule;

/// Leaves the player whichever game the player takes: while the player plays darts, the games room's guest only
/// bowls, and while the player bowls it only plays darts; when that game ends it has its own evening back.
class MinigameGuestRedirector final : public Component {
public:
    static void Describe(Schema<MinigameGuestRedirector>& schema);

    bool IsRedirected() const { return _isRedirected; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void HandleDartsStarted();
    void HandleBowlingStarted();
    void HandleEventEnded();
    void EnsureChainsBuilt();
    void Redirect(const std::vector<Ref<StateBase>>& restrictedChain);
    std::vector<Ref<StateBase>> Chain(std::initializer_list<ActorStates> states) const;

    Ref<StateMachineModule> guestStateMachine;
    Ref<DartsEvent> dartsEvent;
    Ref<BowlingEvent> bowlingEvent;

    std::vector<Ref<StateBase>> _bowlingOnlyChain;
    std::vector<Ref<StateBase>> _dartsOnlyChain;
    std::vector<Ref<StateBase>> _originalChain;
    bool _chainsBuilt = false;
    bool _isRedirected = false;
};

}  // namespace fernwick
