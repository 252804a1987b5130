#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

class Firework;
class PersistentUpdateService;
class PickupTriggerHandImpulse;

/// A held launcher with a row of rockets. While the trigger is held it sends them off one after another, each
/// kicking back in the hand; when the last has gone, new ones grow back in their tubes.
class FireworksPack final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<FireworksPack>& schema);

    void OnPressed();
    void OnUnpressed() { _active = false; }
    /// The next rocket, unless the pack is reloading or has just fired.
    void ShootFirework();
    /// Every rocket back in its tube, growing in.
    void Reload();

    bool IsReloading() const { return _isReloading; }
    int ShootIndex() const { return _shootIndex; }
    const std::vector<Ref<Firework>>& Fireworks() const { return _fireworks; }
    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override { OnDeactivateObject(); }
    void OnDestroy() override;
    void UpdateStep(float deltaTime);
    Routine Cooldown();
    Routine Reloading();

    float _shootCooldown = 0.3f;    ///< Seconds between rockets.
    float _reloadingDuration = 2;   ///< Seconds from the last rocket until new ones appear.
    float _scaleUpDuration = 0.3f;  ///< Seconds they take to grow in.
    Ref<SceneObject> _firePoint;    ///< The kick pushes the hand from here, along its downward axis.

    Ref<PersistentUpdateService> _persistentUpdateService;

    std::vector<Ref<Firework>> _fireworks;
    int _shootIndex = 0;
    bool _isReloading = false;
    bool _isCooldown = false;
    Ref<PickupTriggerHandImpulse> _pickupTriggerHandImpulse;
    std::vector<Tween> _scaleTweeners;
    UpdateHandle _updateHandle{this};
    bool _areUpdatesRegistered = false;
    bool _active = false;
};

}  // namespace fernwick
