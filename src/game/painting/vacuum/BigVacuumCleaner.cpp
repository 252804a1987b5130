/*
 * On each fixed step with the motor on, pushes the head after the machine, reads the answers to
 * rays sent earlier, sends new ones, and locks the joint if a ray has hit. With the motor off or
 * no contact, the joint gets its authored limit back. The ray handles last from enabling to
 * disabling, while the step is registered from Start or activation to deactivation, so the two are
 * managed apart.
 */
#include "game/painting/vacuum/BigVacuumCleaner.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/queries/AsyncPhysicsQueryFactory.h"

namespace fernwick {

void BigVacuumCleaner::Describe(Schema<BigVacuumCleaner>& schema) {
    schema.Required("suckArticulationBody", &BigVacuumCleaner::_suckArticulationBody)
        .Field("suckFollowStrength", &BigVacuumCleaner::_suckFollowStrength)
        .Required("suckForceLayer", &BigVacuumCleaner::_suckForceLayer)
        .Required("suckPoints", &BigVacuumCleaner::_suckPoints)
        .Field("suckDistance", &BigVacuumCleaner::_suckDistance)
        .Method("OnPressed", &BigVacuumCleaner::OnPressed)
        .Method("OnUnpressed", &BigVacuumCleaner::OnUnpressed);
}

void BigVacuumCleaner::Inject(Container& services) {
    services.Fill(_asyncPhysicsQueryFactory, _persistentUpdateService);
}

void BigVacuumCleaner::Awake() {
    _articulationBody = GetComponent<ArticulationBody>();
    // Despite its name this holds the upper limit. It is saved before BakeRotation can lower it,
    // and serves as the ceiling there and as the value that UnBake restores.
    _startDriveLowLimit = _suckArticulationBody->Drive(_suckArticulationBody->JointAxis()).upperLimit;
    _lastPosition = Owner().Position();
}

void BigVacuumCleaner::OnEnable() {
    EnsureRaycastHandleBuffers();
    ResetRaycastState();
}

void BigVacuumCleaner::OnDisable() {
    ReleaseRaycastHandles();
    ResetRaycastState();
}

void BigVacuumCleaner::OnActivateObject() {
    // Start and an activation can both arrive here, and the flag keeps the step from being
    // registered twice.
    if (_isFixedUpdateRegistered) return;
    _isFixedUpdateRegistered = true;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &BigVacuumCleaner::FixedUpdateStep},
                                             _fixedUpdateHandle, true);
}

void BigVacuumCleaner::OnDeactivateObject() {
    if (!_isFixedUpdateRegistered) return;
    _isFixedUpdateRegistered = false;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _fixedUpdateHandle);
}

void BigVacuumCleaner::FixedUpdateStep(float deltaTime) {
    if (_active) {
        _articulationBody->SetCenterOfMass(_suckArticulationBody->CenterOfMass());
        // The delta was taken at the end of the step before, so the push trails the machine by one
        // step. A move of 0.1 with a step of 0.02 and a strength of 10 gives 0.1 * 0.02 * 10 =
        // 0.02.
        _suckArticulationBody->AddForce(_moveDelta * deltaTime * _suckFollowStrength, ForceMode::Impulse);
        UpdateSuckHitState();
        if (_hasSuckHit) BakeRotation();
    } else {
        ResetRaycastState();
    }
    // Checked after the contact is refreshed, so a grip lost in this step frees the head in the
    // same step.
    if (!_active || !_hasSuckHit) UnBake();
    const Vec3 position = Owner().Position();
    // Followed with the motor off too, or switching it on would turn the whole distance moved
    // meanwhile into one push.
    _moveDelta = position - _lastPosition;
    _lastPosition = position;
}

// More than a getter: on an enabled machine each call also reads a batch and submits the next.
// When it returns false, suckHit is an empty hit.
bool BigVacuumCleaner::IsSomethingSucking(RaycastHit& suckHit) {
    UpdateSuckHitState();
    suckHit = _suckHit;
    return _hasSuckHit;
}

void BigVacuumCleaner::UpdateSuckHitState() {
    // A disabled machine has given its handles back, and finds nothing until it is enabled again.
    if (!IsEnabled()) return;
    EnsureRaycastHandleBuffers();
    // Read before submitting, so that the handles' earlier answers are picked up before they are
    // used for new rays.
    ReadRaycastBatch();
    SubmitRaycastBatch();
}

void BigVacuumCleaner::EnsureRaycastHandleBuffers() {
    // Handles pair with suck points by index, so a change in the number of points rebuilds the
    // whole set.
    if (_raycastHandles.size() == _suckPoints.size()) return;
    ReleaseRaycastHandles();
    const QueryFilter filter(_suckForceLayer);
    for (size_t i = 0; i < _suckPoints.size(); ++i)
        _raycastHandles.push_back(_asyncPhysicsQueryFactory->CreateRaycastHandle(filter));
}

void BigVacuumCleaner::ReadRaycastBatch() {
    bool answered = false;
    std::optional<RaycastHit> contact;
    for (const AsyncPhysicsQueryHandle& handle : _raycastHandles) {
        if (!handle.IsValid()) continue;
        std::optional<RaycastHit> hit;
        if (_asyncPhysicsQueryFactory->TryGetRaycastHit(handle, hit) != AsyncPhysicsQueryReadStatus::Ready) continue;
        answered = true;
        // The first hit in the order of the suck points wins, not the nearest. If point 0 missed
        // and points 1 and 2 hit, the contact is that of point 1.
        if (!contact && hit) contact = hit;
    }
    // Nothing answered yet, as right after the handles were made: what was known stays.
    if (!answered) return;
    // Only the ready answers decide: one miss clears the contact even while the other rays are
    // pending.
    _hasSuckHit = contact.has_value();
    _suckHit = contact.value_or(RaycastHit{});
}

void BigVacuumCleaner::SubmitRaycastBatch() {
    for (size_t i = 0; i < _suckPoints.size() && i < _raycastHandles.size(); ++i) {
        const Ref<SceneObject>& point = _suckPoints[i];
        // An empty slot sends no ray but keeps its handle, so the indexes of the others still
        // match.
        if (point)
            _asyncPhysicsQueryFactory->SubmitRaycast(_raycastHandles[i], point->Position(), point->Forward(),
                                                     _suckDistance);
    }
}

void BigVacuumCleaner::ResetRaycastState() {
    _hasSuckHit = false;
    _suckHit = {};
}

void BigVacuumCleaner::ReleaseRaycastHandles() {
    for (const AsyncPhysicsQueryHandle& handle : _raycastHandles) {
        if (handle.IsValid() && _asyncPhysicsQueryFactory) _asyncPhysicsQueryFactory->ReleaseHandle(handle);
    }
    _raycastHandles.clear();
}

void BigVacuumCleaner::BakeRotation() {
    // The hinge's own angle, not the transform's, so that the lock holds whichever way the hinge was set up.
    const Axis axis = _suckArticulationBody->JointAxis();
    ArticulationDrive drive = _suckArticulationBody->Drive(axis);
    const float angle = _suckArticulationBody->JointPosition()[0];
    // With a lower limit of -30, an authored upper limit of 45 and the head at 10, the upper limit
    // becomes 10; at 50 it would stay 45. As this repeats while contact lasts, the limit follows
    // the head down.
    drive.upperLimit = Clamp(angle, drive.lowerLimit, _startDriveLowLimit);
    if (drive != _suckArticulationBody->Drive(axis)) _suckArticulationBody->SetDrive(axis, drive);
}

void BigVacuumCleaner::UnBake() {
    const Axis axis = _suckArticulationBody->JointAxis();
    ArticulationDrive drive = _suckArticulationBody->Drive(axis);
    // An exact comparison is enough, because an unlocked limit is the very value that was saved or
    // restored, not a computed one.
    if (drive.upperLimit == _startDriveLowLimit) return;
    drive.upperLimit = _startDriveLowLimit;
    _suckArticulationBody->SetDrive(axis, drive);
}

}  // namespace fernwick
