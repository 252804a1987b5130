#pragma once

#include "engine/base/Color.h"
#include "engine/physics/Query.h"
#include "game/core/Game.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hand/HandType.h"
#include "game/player/adapters/GadgetTriggerAdapter.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class ConfigurableJoint;
class LineRenderer;
class ParticleSystem;
class PhysicsBody;
}  // namespace engine

namespace fernwick {

class Actor;
class DynamicActivationZoneLogic;
class GripBase;
class GrabHistory;
class IAudioService;
class IDisableObject;
class Pickup;
class PersistentUpdateService;
class PickupTriggerHandImpulse;
class PlayerCamera;

/// Lifts things at a distance. In the hand it looks for a pickup under the crosshair, outlines it and draws a line
/// to it; held down, the trigger holds it on a spring at the distance at which it was taken and carries it with the
/// aim, and let go it falls. A guest's limb taken this way brings the guest down.
class GravityPistol final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<GravityPistol>& schema);

    void OnPressed();
    void OnUnpressed();
    void OnActivateObject() override;
    void OnDeactivateObject() override;

    /// The position spring of the hold's three linear drives.
    void UpdateJointForce(float force);

    bool IsLifting() const { return _haveGrabbedTransform; }
    Ref<Pickup> GrabbedPickup() const { return _grabbedPickup; }
    /// What the pistol would take now, or what it holds.
    Ref<SceneObject> Nearest() const { return _nearest; }
    Ref<engine::LineRenderer> Line() const { return _line; }
    /// The point that the spring pulls what it holds towards.
    Ref<SceneObject> HoldPoint() const { return _connectPoint; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnGrabbed(GripBase& grip, HandType hand);
    void OnUngrabbed(GripBase& grip);
    void UpdateStep(float deltaTime);
    void FixedUpdateStep(float deltaTime);
    void SetUpdatesRegistered(bool registered);
    void SearchTarget(const Ray& aim);
    void ShowLine(bool show);
    void StopLoop();
    void ClearLift();
    bool CheckForActor(SceneObject& target);
    void CheckForReactionActor(SceneObject& target);
    void ReactActor(Actor& actor);
    /// `to`, or where the way to it from `from` first meets a wall.
    Vec3 ClearOfWalls(Vec3 from, Vec3 to) const;
    /// The middle of the lifted body, which no wall may come between and the hold.
    Vec3 LiftedCentre() const;
    void DisableOutlineOnNearestPickup();
    void OnGrabbedDisabled();
    Ref<SceneObject> FindNearestTransformKNN(std::span<const RaycastHit> hits, Vec3 fromPosition) const;

    Ref<SceneObject> _firePoint;  ///< The muzzle.
    LayerMask _hitMask;
    LayerMask _blockMask;         ///< Hides a sphere-cast candidate from the eye.
    float _hitDistance = 0;       ///< Metres.
    float _sphereCastRadius = 0;  ///< Metres.
    Ref<engine::ParticleSystem> _grabFx;
    Ref<engine::LineRenderer> _line;
    Ref<SceneObject> _ringBig;
    Ref<SceneObject> _ringSmall;
    float _bigRingRotateSpeed = 1;    ///< Turns a second.
    float _smallRingRotateSpeed = 2;  ///< Turns a second, the other way.
    float _moveGrabbedSpeed = 5;      ///< Metres a second at most at which the hold follows the aim.
    Ref<engine::ConfigurableJoint> _connectJoint;
    Ref<engine::PhysicsBody> _dummyArticulationBody;
    float _defaultJointForce = 3000;
    float _actorsJointForce = 7000;
    Color _selectColor{0, 0, 0, 0};
    Color _grabColor{0, 0, 0, 0};
    Asset<Sound> _grabLoopSound;

    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<GrabHistory> _grabHistory;
    Ref<IAudioService> _audioManager;
    Ref<PlayerCamera> _playerCamera;

    Ref<Pickup> _pickup;
    Ref<PickupTriggerHandImpulse> _handImpulse;
    bool _isGrabbed = false;
    std::array<RaycastHit, 10> _castHits;
    Ref<SceneObject> _nearest;
    Ref<Pickup> _nearestPickup;
    Ref<Pickup> _grabbedPickup;
    bool _haveGrabbedTransform = false;
    bool _isExternallyHolding = false;
    bool _claimsBody = false;
    float _distanceOnGrabTransform = 0;
    Ref<SceneObject> _connectPoint;
    Ref<IDisableObject> _disableObject;
    PlayingSound _grabLoopAudioSource;
    UpdateHandle _updateHandle{this};
    UpdateHandle _updateFixedHandle{this};
    bool _areUpdatesRegistered = false;
};

/// The gravity pistol's trigger: held down, it lifts; let go, it drops.
class GravityPistolAdapter final
    : public GadgetTriggerOf<GravityPistol, &GravityPistol::OnPressed, &GravityPistol::OnUnpressed> {
public:
    static void Describe(Schema<GravityPistolAdapter>& schema);
};

}  // namespace fernwick
