#pragma once

#include "engine/physics/Query.h"
#include "game/core/update/UpdateHandle.h"
#include "game/player/damage/IGun.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/spatial/effects/DynamicFx.h"

namespace fernwick {

class PersistentUpdateService;
class GripBase;
class Pickup;
enum class HandType;
class PlayerCamera;

/// A stun gun: while it is on it sparks, and whatever a metre in front of the player's eye it first touches that
/// can be hurt gets a jolt every frame. The tip glows while it touches something.
class Shocker final : public Component, public IGun, public IActivationHandler {
public:
    static void Describe(Schema<Shocker>& schema);

    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::Shocker; }
    float Damage() const override { return _damage; }

    void OnPressed() { _active = true; }
    void OnUnpressed() { _active = false; }
    bool IsActive() const { return _active; }
    bool IsHitting() const { return _isHitting; }

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override { OnActivateObject(); }
    void OnEnable() override;
    void Step(float deltaTime);
    void Probe();

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<PlayerCamera> _playerCamera;
    std::vector<DynamicFx> _dynamicFxes;
    std::vector<DynamicFx> _dynamicHitFxes;
    float _detectRadius = 0.1f;  ///< Metres.
    float _detectDistance = 1;   ///< Metres.
    LayerMask _detectMask;
    float _damage = 0;
    float _intensityRampSpeed = 8;  ///< From off to full and back, a second.

    bool _isHitting = false;
    std::array<RaycastHit, 8> _hits;
    UpdateHandle _updateHandle{this};
    bool _areUpdatesRegistered = false;
    bool _active = false;
    bool _isHeld = false;
    bool _isAwake = false;
    float _intensity = 0;
    Ref<Pickup> _pickup;
};

}  // namespace fernwick
