#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hints/IHintableTarget.h"
#include "game/grab/pickups/IGravityPistolAffectable.h"
#include "game/messes/cycle/Mess.h"
#include "game/player/damage/IGunAffectable.h"
#include "game/props/fire/IFireAffectable.h"
#include "game/props/food/ISharkInteractable.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace fernwick {

class CockroachVacuumableObject;
class HandsGrabber;
class IAudioService;
class ObjectPooler;
class ParticlesPool;
class PersistentUpdateService;
class Pickup;
class RandomizedPathRepeater;

/// A cockroach that scuttles between a few points. Squeezed in the hand, swatted, hit hard from above, shot, burnt,
/// vacuumed or eaten by the shark, it dies, and pays; its owner brings it back with its area.
class Cockroach final : public Mess,
                        public ISharkInteractable,
                        public IFireAffectable,
                        public IActivationHandler,
                        public IGunAffectable,
                        public IGravityPistolAffectable,
                        public IHintableTarget,
                        public ICollisionListener {
public:
    static void Describe(Schema<Cockroach>& schema);

    static constexpr int FlatShape = 0;      ///< Swatted.
    static constexpr int SqueezedShape = 1;  ///< Pressed in the hand.

    const Ref<Pickup>& GetPickup() const { return _pickup; }
    const Ref<RandomizedPathRepeater>& PathRepeater() const { return _pathRepeater; }
    bool IsKilled() const { return _isKilled; }
    bool IsHitted() const { return _isHitted; }
    bool IsFiredUp() const { return _isFiredUp; }
    bool IsHintCompleted() const { return _isHintCompleted; }
    bool IsReseted() const { return _isReseted; }
    void SetIsReseted(bool reseted) { _isReseted = reseted; }
    float PressValue() const { return _pressValue; }
    bool IsCleared() const override { return _isKilled; }
    /// Its parent, its walk's holder, is what comes and goes with its area.
    void SetShown(bool shown) override;

    void OnPressed() { _active = true; }
    void OnUnpressed() { _active = false; }
    /// The one way it dies.
    void Kill(bool withEffect);
    /// Flattens it, and it dies a moment later.
    void FlyswatterHit();
    void StopMove();
    /// Alive again, whole, on a random point of its walk.
    void ResetState();

    SceneObject& Transform() const override { return Owner(); }
    void SharkInteract() override { Kill(true); }
    void FireAffect(float fireStrength) override;
    void GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) override;
    void GravityPistolAffect(Pickup& pickup) override;
    void GravityPistolAffectStop(Pickup&) override {}
    void OnActivateObject() override;
    void OnDeactivateObject() override;
    Vec3 HintOffset() const override { return _hintOffset + _hintPointOffset; }
    IncomeType GetIncomeType() const override { return IncomeType::CockroachKill; }

    /// Dead, by whatever means.
    Event<> OnKilled;
    Event<> OnMovementStopped;

private:
    friend class CockroachVacuumableObject;

    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnInitialize() override { _isReseted = false; }
    void OnReset() override { Revive(); }
    void Revive();
    void OnCollisionEnter(const Collision& collision) override;

    void StartPressing();
    void StopPressing();
    void UpdateStep(float deltaTime);
    void CompleteHint();
    void SetKinematic(bool kinematic);
    void SetFlattened(bool flattened);
    void SetBlendShape(int index, float weight);
    void OnGrabbed();
    void OnUngrabbed();
    Routine Hitting();
    Routine FireKill();
    Routine WalkOnOnceLanded();

    Ref<SkinnedMeshRenderer> _skinnedMeshRenderer;
    float _pressSpeed = 1;
    float _killPressThreshold = 0.85f;
    float _hitStateDuration = 1;  ///< Seconds that a swatted one lies flat before it dies.
    Ref<SceneObject> _defaultCollidersObject;
    Ref<SceneObject> _hittedCollidersObject;
    float _killHitStrength = 2;  ///< Newton seconds of a blow from above that swats it.
    Asset<Sound> _killSound;
    Vec3 _hintOffset{0, 0.3f, 0};
    Ref<SceneObject> _hintPoint;

    Ref<ObjectPooler> _objectPooler;
    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<HandsGrabber> _handsGrabber;
    Ref<ParticlesPool> _killFxPool;
    Ref<ParticlesPool> _hitFxPool;
    Ref<ParticlesPool> _fireUpFxPool;

    Ref<Pickup> _pickup;
    Ref<RandomizedPathRepeater> _pathRepeater;
    Ref<DistanceCheckAgent> _distanceCheckAgent;
    Ref<CockroachVacuumableObject> _vacuumableObject;
    UpdateHandle _updateHandle{this};
    Tween _flattenTween;
    RoutineHandle _landing;

    Vec3 _hintPointOffset{0};
    bool _isGrabbing = false;
    float _pressValue = 0;
    bool _active = false;
    bool _isFiredUp = false;
    bool _isKilled = false;
    bool _isHitted = false;
    bool _isHintCompleted = false;
    bool _isReseted = false;
    bool _isKinematic = false;
};

}  // namespace fernwick
