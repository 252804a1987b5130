#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/actors/framework/ActorStates.h"
#include "game/actors/framework/IPersonalityReaction.h"

namespace fernwick {

class Actor;
class ActorPersonality;
class EventCollector;
class FightCreator;
class PickupHoldModule;
class SittingModule;
class StateMachineModule;

/// A provoked guest is startled first, and then goes on by its character: a coward sits down and cries, a brave one
/// fights the player, a neutral one tosses a coin, and one that has fought already runs rather than fight again.
class PersonalityReactionModule final : public ActorModule, public IPersonalityReaction {
public:
    static void Describe(Schema<PersonalityReactionModule>& schema);

    void Bind(Container& services) override;
    void InitializeModule() override {}

    void Reaction(bool dropEverything, bool isPlayerCaused, bool blockPanic, bool skipScare) override;
    void RegisterHit(bool dropEverything, bool isPlayerCaused, bool blockPanic, bool skipScare,
                     bool escalateAfterScare) override;
    void ContinueAfterScare(bool escalate) override;
    void ContinueAfterComment() { SafeReturnToPreviousState(); }
    void SafeReturnToPreviousState();
    void DoPersonalityEscalation();

private:
    void Inject(Container& services) override;
    Routine EscalateAfterStandUp();
    void CalmFollowUp(bool respectBlock);
    bool IsScaredNow() const;

    std::vector<ActorStates> _neutralAfterScareStates;  ///< Calm states, one drawn at random.
    bool _shouldPanicAfterKO = true;                    ///< Who has fought already runs instead.
    bool _returnToIdleStateAfterPerform = false;        ///< Going back goes by the way home.

    Ref<FightCreator> _fightCreator;
    Ref<ActorPersonality> _actorPersonality;
    Ref<Actor> _actor;
    Ref<StateMachineModule> _stateMachineModule;
    Ref<SittingModule> _sittingModule;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<EventCollector> _eventCollector;
    bool _pendingBlockPanic = false;
    bool _pendingEscalateAfterScare = false;
    RoutineHandle _escalateAfterStandUp;
};

}  // namespace fernwick
