#pragma once

#include "game/actors/framework/ActorBase.h"
#include "game/actors/framework/ActorStates.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class ActorGoToObservePointState;
class AttentionModule;
class EmotionsModule;
class StateMachineModule;

/// How likely a guest is to take up an activity when its turn comes: 0 never, 1 nearly always.
struct ActorStateChance {
    static void Describe(Schema<ActorStateChance>& schema);

    ActorStates State = ActorStates::None;
    float Chance = 1;
};

/// Makes an actor a guest of the club: it hands the state machine the guest's activities in order, how likely each
/// is taken up, where the guest starts and where it idles, and which areas it may wander in.
class ActorKorral final : public ActorBase {
public:
    static void Describe(Schema<ActorKorral>& schema);

    ActorStates FirstState() const { return _activityStates.empty() ? ActorStates::None : _activityStates.front(); }
    const std::vector<AreaZoneType>& MoveableAreas() const { return moveableAreas; }

    void InitializeModule() override {}
    /// Leaves the face plain and the attention unlocked, and switches the guest off.
    void Despawn() override;

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void SetUpGuest();

    std::vector<ActorStates> _activityStates;  ///< The activities in order; the first is where the guest starts.
    std::vector<ActorStateChance> stateChancesOverride;
    std::vector<AreaZoneType> moveableAreas;  ///< Where it may wander; with none, anywhere.

    Ref<StateMachineModule> _stateMachine;
    Ref<EmotionsModule> _emotionsModule;
    Ref<AttentionModule> _attentionModule;
    Ref<ActorGoToObservePointState> _goToObservePointState;
};

}  // namespace fernwick
