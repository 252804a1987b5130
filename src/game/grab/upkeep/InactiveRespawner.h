#pragma once

#include "game/grab/pickups/Pickup.h"

namespace fernwick {

class DefaultBatchElement;
class DynamicActivationZoneLogic;

/// Puts an item back where it started once the player has used it and left it lying.
class InactiveRespawner final : public Component {
public:
    static void Describe(Schema<InactiveRespawner>& schema);

    /// Start and end the watch; a grab starts it too.
    void RegisterUpdate();
    void RemoveUpdate();
    bool IsBatched() const;
    void Respawn();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override { _inactiveTimer = 0; }
    void OnDisable() override { RemoveUpdate(); }
    void OnGrabbed();
    void UpdateStep(float deltaTime);

    float _inactiveRespawnDelay = 5;         ///< Seconds on end that it must lie batched.
    Ref<DefaultBatchElement> _batchElement;  ///< The first at or below it, unless given.

    Ref<PersistentUpdateService> _updates;
    Ref<DynamicActivationZoneLogic> _activationZones;
    UpdateHandle _updateHandle{this};

    Ref<Pickup> _pickup;
    Pose _startPose;
    float _inactiveTimer = 0;
};

}  // namespace fernwick
