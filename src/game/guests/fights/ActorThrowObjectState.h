#pragma once

#include "game/actors/body/health/IFightState.h"
#include "game/actors/states/StateBase.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;
class AnimatorModule;
class AttentionModule;
class FightCreator;
class GrabHistory;
class IBilliardsLock;
class HeadIKModule;
class LocomotionAnimatorModule;
class MinigameActivityService;
class Pickup;
class PickupHoldModule;

/// A guest that cannot get at its target throws something at it instead: it turns to face it, takes an item into its
/// hand, winds up and lets go when the clip says "Throw", on an arc that reaches the target's head in a fixed time.
/// One throw, and it goes back to what it did; the item flies on, and hurts the target if it gets there.
class ActorThrowObjectState final : public StateBase, public IFightState, public IFightTargetProvider {
public:
    static void Describe(Schema<ActorThrowObjectState>& schema);

    ActorStates StateID() const override { return ActorStates::Throw; }
    bool IsHighPriority() const override { return true; }
    bool UseStepByStep() const override { return true; }
    /// Nobody throws while the billiard table's game holds it.
    bool CanEnter() const override;

    void UpdateFightTarget(Ref<fernwick::FightTarget> fightTarget) override;
    Ref<fernwick::FightTarget> FightTarget() const override { return _fightTarget; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;
    void OnThrowAnimEvent(const std::string& eventName);
    void OnMinigameActivityChanged(bool active);
    bool IsAgainstPlayer() const;
    void Release();

    Ref<SceneObject> _objectPoint;          ///< The hand that holds and throws.
    std::vector<PickupTypes> _objectTypes;  ///< What it may throw, from the pickup pool.
    float _flightTime = 0.8f;               ///< Seconds to the target's head.
    LayerMask _playerLayerMask;             ///< What a flight looks for.
    float _hitDamage = 0.5f;
    float _breakForce = 4;               ///< Force with which a breakable item that hits bursts.
    float _breakExplosionRadius = 0.5f;  ///< Metres.
    float _maxSimulationTime = 2;        ///< Seconds that a flight is watched.

    Ref<Actor> _actor;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<AnimatorModule> _animatorModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<HeadIKModule> _headIKModule;
    Ref<AttentionModule> _attentionModule;
    Ref<GrabHistory> _grabHistory;
    Ref<MinigameActivityService> _minigameActivity;
    Ref<IBilliardsLock> _billiardsLock;
    Ref<FightCreator> _fightCreator;

    Ref<fernwick::FightTarget> _fightTarget;
    Ref<Pickup> _holdPickup;
    bool _failedToStart = false;
    bool _throwReleased = false;
};

}  // namespace fernwick
