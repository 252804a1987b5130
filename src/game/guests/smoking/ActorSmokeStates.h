#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorEventListener;
class AnimatorModule;
class BodyReferencesModule;
class Cigarette;
class HeadIKModule;
class ITutorialState;
class LocomotionAnimatorModule;
class ObjectPooler;
class ParticlesPool;
class PickupHoldModule;
class PickupPoolingItem;

/// What the three states that put a lit cigarette into a guest's hand share: lighting it there, out of the player's
/// reach, and dropping it into a bin at a trash-fire point, which catches fire.
class ActorCigaretteStateBase : public IdleStateBase {
public:
    static void Describe(Schema<ActorCigaretteStateBase>& schema);

    bool UseStepByStep() const override { return true; }

    static constexpr float DefaultHeadWeightDuringState = 0.3f;
    static constexpr float ActionHeadWeight = 0.1f;

protected:
    void Inject(Container& services) override;
    void OnInitializeState() override;

    /// A lit cigarette in the hand, which the player cannot take; none when the pool has none.
    Ref<PickupPoolingItem> LightCigarette();
    bool IsTutorial() const;
    /// Takes a free trash-fire point, giving up the one it held; none when all are taken.
    Ref<SceneObject> TakeFirePoint();
    /// A moment after arriving: the cigarette falls from the hand and, a moment later, the bin catches fire.
    Routine DropAndIgnite(Ref<SceneObject> firePoint);
    /// Walks to the point; hemmed in on the way, it gives the walk up, lets the point go and goes on with its evening,
    /// and `arrived` is false.
    Routine Walk(SceneObject& point, bool& arrived);
    Routine PlayAndWait(int state);

    // Smoking's clip events.
    void SubscribeSmoking();
    void UnsubscribeSmoking();
    void OnSmoke(int value);
    void OnSmokePuff();
    /// A puff or two and a flick of the ash.
    Routine PuffCycle();

    PickupTypes _cigarettesPoolType;   ///< The pooled cigarette.
    Ref<SceneObject> _cigarettePoint;  ///< Where the hand holds it.

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<AnimatorEventListener> _animatorEventListener;
    Ref<ObjectPooler> _objectPooler;
    Ref<BodyReferencesModule> _bodyReferencesModule;
    Ref<ITutorialState> _tutorial;

    Ref<Cigarette> _cigarette;  ///< In the hand, as long as the state knows it.
    Ref<ParticlesPool> _smokeFxPool;
    RoutineHandle _dropCigCor;
    float _currentSmokeDuration = 0;
};

/// Smokes where it stands for a while, then, with `dropToToiletCan`, walks to a bin and sets it on fire with the butt.
class ActorSmokeIdleState final : public ActorCigaretteStateBase {
public:
    static void Describe(Schema<ActorSmokeIdleState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleSmoker; }

    /// While set, it smokes on past its time.
    bool HoldSmoking = false;

private:
    void OnStartState() override;
    void OnUpdateState(float deltaTime) override { _currentSmokeDuration -= deltaTime; }
    void OnEndState() override;
    Routine StepByStep() override;
    void OnDropPickup(PickupPoolingItem& item);

    float _smokeDuration = 10;  ///< Seconds.
    bool _dropToToiletCan = false;

    Ref<PickupPoolingItem> _cigaPoolingPickup;
};

/// Walks to a spot in the smoking areas, lights up, smokes for a while and sets a bin on fire with the butt.
class ActorSmokeInSmokeRoomState final : public ActorCigaretteStateBase {
public:
    static void Describe(Schema<ActorSmokeInSmokeRoomState>& schema);

    ActorStates StateID() const override { return ActorStates::SmokeInSmokeRoom; }

private:
    void OnStartState() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;
    Routine StepByStep() override;

    float _smokeDuration = 20;                 ///< Seconds, counted from lighting up.
    std::vector<AreaZoneType> _areaZoneTypes;  ///< Where it may smoke; any watching spot when empty.

    bool _isStartedSmoke = false;
};

/// Walks to a bin with a lit cigarette, drops it in and sets it on fire.
class ActorStartFireState final : public ActorCigaretteStateBase {
public:
    static void Describe(Schema<ActorStartFireState>& schema) { schema.Extends<ActorCigaretteStateBase>(); }

    ActorStates StateID() const override { return ActorStates::StartFire; }

private:
    void OnStartState() override {}
    void OnEndState() override;
    Routine StepByStep() override;
};

}  // namespace fernwick
