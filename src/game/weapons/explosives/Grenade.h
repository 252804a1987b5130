#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/player/damage/IGun.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/weapons/explosives/ExplosionBlast.h"

namespace fernwick {

class DistanceCheckAgent;
class DynamicActivationZoneLogic;
class GripBase;
class HandsGrabber;
class IActorEvents;
class IAudioService;
class ObjectPooler;
class ParticlesPool;
class PersistentUpdateService;
class Pickup;
enum class HandType;

/// A grenade: armed by pulling its pin, or with a tap, it goes off five seconds after it leaves the hand, paused game
/// or not. The blast downs and flings whom it reaches, throws what lies about and frightens the guests; then the
/// grenade is gone for a while, and comes back to where it lay.
class Grenade final : public Component, public IGun, public IActivationHandler {
public:
    static void Describe(Schema<Grenade>& schema);

    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::Grenade; }
    float Damage() const override { return _damage; }
    bool IsArmed() const { return _isActivated; }
    bool IsExploded() const { return _isExploded; }

    /// Arms it without the pin's being pulled by a second hand.
    void ArmPin();
    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnMainGrab(HandType hand);
    void OnUngrab(bool fromRegrab);
    void OnGrabPin(HandType hand);
    void UpdateStep(float deltaTime);
    void TriggerPin();
    void Explosion();
    void ChangeExplodeState(bool state);
    Routine Repair();
    void SetPinShown(bool pinGrip, bool pin) const;

    Ref<GripBase> _mainGrip;
    Ref<GripBase> _pinGrip;
    Ref<SceneObject> _pin;
    float _pinTriggerDistance = 0.3f;  ///< How far the second hand pulls the pin, in the grenade's own units.
    Asset<Sound> _pinTriggerSound;
    Asset<Sound> _explosionSound;
    float _explosionTimer = 5;    ///< Seconds of fuse after it leaves the hand.
    float _explosionForce = 10;   ///< On the bodies about it, and told to their receivers.
    float _explosionRadius = 10;  ///< Metres.
    float _fearReactRange = 8;    ///< Metres.
    AreaZoneType _areaZoneType;   ///< Inside it the fright carries further.
    float _sceneFearAffectMultiplier = 1;
    float _explosionForceActor = 20;  ///< Told to the guests it reaches.
    LayerMask _explosionLayermask;
    LayerMask _actorsMask;
    std::vector<Ref<SceneObject>> hideObjects;
    float _repairDelay = 5;  ///< Seconds gone after the blast.
    float _damage = 0;

    Ref<ObjectPooler> _objectPooler;
    Ref<HandsGrabber> _handsGrabber;
    Ref<IAudioService> _audioManager;
    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
    Ref<IActorEvents> _eventCollector;
    Ref<PersistentUpdateService> _persistentUpdateService;

    Ref<Pickup> pickup;
    Ref<DistanceCheckAgent> _distanceCheckAgent;
    Ref<ParticlesPool> explosionFxPool;
    Vec3 _secondaryHandInitPosition;
    bool _isActivated = false;
    bool _isUngrabbed = false;
    bool _isExploded = false;
    bool _areUpdatesRegistered = false;
    Pose _startPose;
    UpdateHandle _updateHandle{this};
    Tween _fuse;
    RoutineHandle _repair;
    ExplosionBlast _blast{20, 100};
};

}  // namespace fernwick
