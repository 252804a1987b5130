#pragma once

#include "engine/scene/routines/Routine.h"
#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/player/adapters/GadgetTriggerAdapter.h"
#include "game/player/damage/IGun.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

class BalloonBullet;
class GripBase;
class IAudioService;
class PersistentUpdateService;
class PickupPooling;
class PickupTriggerHandImpulse;
class PlayerCamera;
enum class HandType;

/// Shoots darts that each tie a balloon to what they strike. A press fires the loaded dart at what the crosshair is
/// on, and the next is in a moment later; the gauge's needle jumps at each shot and sinks back.
class BalloonGun final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<BalloonGun>& schema);

    GunType GetGunType() const { return GunType::BalloonGun; }
    void OnPressed();
    void OnUnpressed() {}
    void OnActivateObject() override;
    void OnDeactivateObject() override;

    /// The needle's rest and full angles, in degrees from -180 to 180.
    float AngleFrom() const;
    float AngleTo() const;
    Ref<BalloonBullet> LoadedBullet() const { return _spawnedBullet; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnGrabbed(GripBase& grip, HandType hand);
    void CreateBullet();
    void Shoot();
    Routine Reload();
    void NeedleStep(float dt);
    void SetNeedleTicking(bool ticking);

    Ref<SceneObject> _arrow;
    Ref<SceneObject> _arrowFrom;
    Ref<SceneObject> _arrowTo;
    float _arrowRiseSpeed = 5;  ///< Turns a second.
    float _arrowDropSpeed = 5;  ///< Turns a second.
    PickupTypes _bulletType;
    Ref<SceneObject> _firePoint;
    float _fireForce = 5;          ///< Newton seconds given to a dart.
    float _reloadDuration = 0.3f;  ///< Seconds.
    Asset<Sound> _shootSound;
    LayerMask _aimMask = LayerMask::Everything;  ///< What the crosshair's ray stops at, to aim the dart.

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<PickupPooling> _pickupPooling;
    Ref<IAudioService> _audioManager;
    Ref<PlayerCamera> _playerCamera;

    UpdateHandle _updateHandle{this};
    float _currentAngle = 0;
    bool _needToRise = false;
    Ref<BalloonBullet> _spawnedBullet;
    bool _isReloading = false;
    Ref<PickupTriggerHandImpulse> _pickupTriggerHandImpulse;
    bool _areUpdatesRegistered = false;
    bool _isAwakeInClub = true;  ///< Its room is awake.
};

/// The balloon gun's button: a dart a press.
class BalloonGunAdapter final : public GadgetTriggerOf<BalloonGun, &BalloonGun::OnPressed> {
public:
    static void Describe(Schema<BalloonGunAdapter>& schema);
};

}  // namespace fernwick
