#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/weapons/explosives/Explosive.h"

namespace fernwick {

class GripBase;
class PersistentUpdateService;
enum class HandType;

/// A grenade: armed by pulling its pin, or with a tap, it goes off five seconds after it leaves the hand, paused game
/// or not. The blast downs and flings whom it reaches, throws what lies about and frightens the guests; then the
/// grenade is gone for a while, and comes back to where it lay.
class Grenade final : public Explosive, public IActivationHandler {
public:
    static void Describe(Schema<Grenade>& schema);

    Grenade() : Explosive(ObjectPoolType::GrenadeExplosionFx) {}

    GunType GetGunType() const override { return GunType::Grenade; }
    bool IsArmed() const { return _isActivated; }
    bool IsExploded() const { return _isExploded; }

    /// Arms it without the pin's being pulled by a second hand.
    void ArmPin();
    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnMainGrab(HandType hand);
    void OnUngrab(bool fromRegrab);
    void OnGrabPin(HandType hand);
    void UpdateStep(float deltaTime);
    void TriggerPin();
    void Explosion();
    void ChangeExplodeState(bool state) override;
    Pose BackPose() const override;
    void SetPinShown(bool pinGrip, bool pin) const;

    Ref<GripBase> _mainGrip;
    Ref<GripBase> _pinGrip;
    Ref<SceneObject> _pin;
    float _pinTriggerDistance = 0.3f;  ///< How far the second hand pulls the pin, in the grenade's own units.
    Asset<Sound> _pinTriggerSound;
    Asset<Sound> _explosionSound;
    float _explosionTimer = 5;        ///< Seconds of fuse after it leaves the hand.
    float _explosionForce = 10;       ///< On the bodies about it, and told to their receivers.
    float _explosionRadius = 10;      ///< Metres.
    float _fearReactRange = 8;        ///< Metres.
    float _explosionForceActor = 20;  ///< Told to the guests it reaches.
    LayerMask _explosionLayermask;
    LayerMask _actorsMask;

    Ref<PersistentUpdateService> _persistentUpdateService;

    Vec3 _secondaryHandInitPosition;
    bool _isActivated = false;
    bool _isUngrabbed = false;
    bool _isExploded = false;
    bool _areUpdatesRegistered = false;
    UpdateHandle _updateHandle{this};
    Tween _fuse;
};

}  // namespace fernwick
