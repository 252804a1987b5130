#pragma once

#include "game/actors/states/ISitState.h"
#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorEventListener;
class AnimatorModule;
class HeadIKModule;
class MoneyPack;
class PickupHoldModule;
class VipRoomLogic;
class VoicelineModule;

/// The rich guest on the VIP sofa: seated, a wad of money in the hand, he waits for the room's dancer to start, then
/// cheers her on and tosses a bill every one to five seconds for a stay of ten to thirty seconds.
class ActorSitViewerIdleState final : public IdleStateBase, public ISitState {
public:
    static void Describe(Schema<ActorSitViewerIdleState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleSitViewer; }
    bool UseStepByStep() const override { return true; }
    bool CanEnter() const override;

    int Throws() const { return _throws; }

    Event<> OnStateStarted;  ///< A frame after the state starts.
    Event<> OnStateEnded;

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;
    Routine DelayedOnStartState();
    void OnThrowMoneyStart();
    void OnThrowMoneyEnd();

    Ref<SceneObject> _moneyPackSpot;
    PickupTypes _holdType{};
    Vec2 _idleDurationLimits{10, 30};  ///< Seconds that he watches the show, least and most.
    bool hidePickupOnExitState = true;

    Ref<VipRoomLogic> _vipRoomLogic;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<VoicelineModule> _voicelineModule;
    Ref<AnimatorEventListener> _animatorEventListener;
    Ref<MoneyPack> _moneyPack;

    float _idleDuration = 0;
    int _throwType = 0;
    int _throws = 0;
    bool isStateEvaluating = false;  ///< His stay is being counted down: the show has begun.
    RoutineHandle _delayedStart;
};

}  // namespace fernwick
