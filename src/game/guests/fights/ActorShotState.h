#pragma once

#include "engine/scene/Layers.h"
#include "game/guests/fights/ActorFightStateBase.h"

namespace fernwick {

class IGunShootable;
class PickupHoldModule;
class PickupPoolingItem;

/// Which hand point holds a gun of a kind.
struct ShootData {
    static void Describe(Schema<ShootData>& schema);

    PickupTypes shotType;
    Ref<SceneObject> shotPoint;
};

/// The armed fight: a guest takes a gun out of its pocket, walks until its target is within a few metres, faces it
/// and fires. A shot hurts for sure point-blank and seldom at 5 m, never through a wall; a target within arm's reach
/// is punched or kicked instead. A guest whose gun is taken from its hand never fires that one again, and draws
/// another only after its outrage.
class ActorShotState final : public ActorFightStateBase {
public:
    static void Describe(Schema<ActorShotState>& schema);

    ActorShotState() : ActorFightStateBase(0.5f) {}

    ActorStates StateID() const override { return ActorStates::Shot; }
    /// The player hides in the janitor's room: things are thrown at it instead. False when nothing changed.
    bool TryTransitionToThrow();
    /// The pooled gun in its hand, while it has one.
    Ref<PickupPoolingItem> Gun() const { return _shotPickup; }
    /// The chance that a shot from this far hurts.
    float HitChance(float distance) const;

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;
    void OnPistolDropped(PickupPoolingItem& item);
    /// Takes the gun into the hand; false when the pool has none left, or its gun was taken and it has not yet had
    /// its outrage.
    bool Arm();
    void Shoot();
    float HorizontalRootDistance() const;
    float NormalisedFacing() const;
    /// Without a gun it closes in to its fists' reach.
    float StopDistance() const;

    float _stopAndShootDistance = 5;     ///< Metres on the ground to the head at which it stops to shoot.
    PickupTypes _shotType;               ///< The gun it takes from the pool.
    std::vector<ShootData> _shootDatas;  ///< The hand that holds each kind of gun.
    LayerMask _obstacleLayerMask;        ///< What stops a shot; the gun's own ray too.
    LayerMask _offsetObstacleLayerMask;  ///< A gun poked into one of these fires nothing.
    bool _oneShotKill = false;
    float _closeHitDistance = 0.5f;  ///< Metres from the gun to the head; a sure hit within.
    float _farHitDistance = 5;
    float _closeHitChance = 1;
    float _farHitChance = 0.1f;
    float _maxShootingRange = 10;  ///< No shot from farther away.

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<SceneObject> _shotPoint;
    Ref<PickupPoolingItem> _shotPickup;
    Ref<IGunShootable> _pistol;
    bool _disarmed = false;  ///< Its gun was taken in this fight.
};

}  // namespace fernwick
