#pragma once

#include "engine/physics/Collider.h"
#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/player/adapters/GadgetTriggerAdapter.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class IAudioService;
class PersistentUpdateService;
class PickupPooling;
class PlayerCamera;

/// A pigeon held in the hand: while use is held it drops a volley on whatever the crosshair is on, every so often.
class Pigeon final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<Pigeon>& schema);

    void OnPressed();
    void OnUnpressed() { _active = false; }
    /// One volley, at once.
    void Shoot();
    void OnActivateObject() override;
    void OnDeactivateObject() override;

    /// Where the droppings land: what the crosshair is on, or a way along its ray.
    Vec3 AimPoint() const;
    /// Volleys thrown so far.
    int Volleys() const { return _volleys; }

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnDisable() override;
    void UpdateStep(float deltaTime);
    void SetUpdateRegistered(bool registered);

    PickupTypes _poopType;
    Ref<SceneObject> _shotOrigin;
    Asset<Sound> _shotSound;
    Ref<engine::ParticleSystem> _shotEffect;
    float _minFlightTime = 0.35f;  ///< Seconds.
    float _maxFlightTime = 0.5f;
    int _minPoopCount = 1;
    int _maxPoopCount = 3;      ///< Not reached: a volley has at most one fewer.
    float _poopAngleRange = 1;  ///< Degrees either way on each axis.
    std::vector<Ref<Collider>> _colliders;
    float _aimRange = 100;  ///< Metres.
    LayerMask _aimMask = LayerMask::Everything;
    float _fallbackAimDistance = 8;  ///< Metres along the ray when it meets nothing.
    float _shootInterval = 0.2f;     ///< Seconds between volleys.

    Ref<PickupPooling> _pickupPooling;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<IAudioService> _audioManager;
    Ref<PlayerCamera> _playerCamera;

    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
    bool _active = false;
    float _currentShootInterval = 0;
    int _volleys = 0;
};

/// The pigeon's button: held, it bombs.
class PigeonAdapter final : public GadgetTriggerOf<Pigeon, &Pigeon::OnPressed, &Pigeon::OnUnpressed> {
public:
    static void Describe(Schema<PigeonAdapter>& schema);
};

}  // namespace fernwick
