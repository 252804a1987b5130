#pragma once

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Query.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/spatial/queries/AsyncPhysicsQueryHandle.h"

namespace fernwick {

class AsyncPhysicsQueryFactory;
class PersistentUpdateService;

/// The head of a floor-standing vacuum. While its motor runs, the head is dragged along after the machine, and as
/// soon as its mouth touches something its joint locks at the tilt that it has, so that it stays pressed on. Contact
/// is seen with short rays from the mouth, answered a frame late. It pulls nothing in itself.
class BigVacuumCleaner final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<BigVacuumCleaner>& schema);

    bool IsActive() const { return _active; }
    void OnPressed() { _active = true; }
    void OnUnpressed() { _active = false; }

    /// Refreshes the contact from the last answers, and tells it.
    bool IsSomethingSucking(RaycastHit& suckHit);
    void UpdateSuckHitState();
    void ResetRaycastState();
    void ReleaseRaycastHandles();
    /// Lets the head tilt no further up than it is now.
    void BakeRotation();
    void UnBake();

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override { OnActivateObject(); }
    void OnEnable() override;
    void OnDisable() override;

    void FixedUpdateStep(float deltaTime);
    void EnsureRaycastHandleBuffers();
    void ReadRaycastBatch();
    void SubmitRaycastBatch();

    Ref<ArticulationBody> _suckArticulationBody;
    float _suckFollowStrength = 10;             ///< How hard the head is dragged after the machine.
    LayerMask _suckForceLayer;                  ///< What the mouth can grip.
    std::vector<Ref<SceneObject>> _suckPoints;  ///< Each casts along its own forward.
    float _suckDistance = 0.03f;                ///< Metres of each ray.

    Ref<AsyncPhysicsQueryFactory> _asyncPhysicsQueryFactory;
    Ref<PersistentUpdateService> _persistentUpdateService;

    Ref<ArticulationBody> _articulationBody;
    UpdateHandle _fixedUpdateHandle{this};
    std::vector<AsyncPhysicsQueryHandle> _raycastHandles;
    RaycastHit _suckHit;
    Vec3 _lastPosition;
    Vec3 _moveDelta;
    float _startDriveLowLimit = 0;  ///< The head's upper limit as authored, given back on release.
    bool _active = false;
    bool _hasSuckHit = false;
    bool _isFixedUpdateRegistered = false;
};

}  // namespace fernwick
