#pragma once

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/framework/ActorModule.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class AnimatorModule;
class HintTargeter;
class ITutorialState;
class PickupHoldModule;
class StateMachineModule;
class TrashCan;
class TrashHintableTarget;
class TrashThrowSystem;

/// Makes a guest litter as it walks: every half a minute to a minute and a half, if it is on its way somewhere and
/// the club has room for more trash, it takes a piece into its hand and tosses it aside without breaking its stride.
/// What it dropped is marked for the player until it is vacuumed or put in the bin.
class ActorTrashInterruptModule final : public ActorModule {
public:
    static void Describe(Schema<ActorTrashInterruptModule>& schema);

    /// The upper body's take-out-and-drop.
    static constexpr int ThrowStateHash = ActorAnimatorFields::States::GET_OUT_AND_DROP;
    static constexpr int ThrowLayer = 1;

    /// Some guest's dropped trash was used up.
    static inline Event<> OnRegisteredTrashConsumed;

    void InitializeModule() override;

    bool IsWalkingState() const;
    /// Seconds to the next chance.
    float GetRandomInterval() const;

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;

    Routine TimerLoop();
    Routine PlayTrash();
    void RestartTimer();
    void SubscribeBeforeStateChanged();
    void UnsubscribeBeforeStateChanged();
    void OnBeforeStateChanged();
    void CleanupTrashPlayback();
    void OnTrashDisposed(TrashHintableTarget& trashHint);
    void OnTrashConsumed(TrashHintableTarget& trashHint);
    bool Forget(TrashHintableTarget& trashHint);
    void UnregisterAllTrashHints();

    bool _isActive = true;
    float _minInterval = 30;  ///< Seconds.
    float _maxInterval = 90;
    Ref<SceneObject> _trashPoint;
    std::vector<PickupTypes> _trashTypes;

    Ref<StateMachineModule> _stateMachine;
    Ref<AnimatorModule> _animatorModule;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<ITutorialState> _tutorial;
    Ref<HintTargeter> _hintTargeter;
    Ref<TrashCan> _trashCan;
    Ref<TrashThrowSystem> _trashThrowSystem;

    std::vector<Ref<TrashHintableTarget>> _registeredTrashHints;
    RoutineHandle _timer;
    RoutineHandle _throw;
    bool _isInitialized = false;
    bool _isPlayingTrash = false;
    bool _isSubscribed = false;
};

}  // namespace fernwick
