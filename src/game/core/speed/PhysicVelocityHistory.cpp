/*
 * Samples velocities into a ring of slots through the update service. Enabling registers `Sample`
 * and disabling removes it, while `Activate` and `Deactivate` only decide whether a call to it
 * records anything. `FastestPhysicData` searches the whole ring, so slots filled in an earlier
 * activation count until they are overwritten.
 */
#include "game/core/speed/PhysicVelocityHistory.h"

#include "engine/physics/PhysicsBody.h"
#include "game/core/activity/IObjectActivity.h"

namespace fernwick {

void PhysicVelocityHistory::Describe(Schema<PhysicVelocityHistory>& schema) {
    schema.Field("saveDataSteps", &PhysicVelocityHistory::_saveDataSteps);
}

void PhysicVelocityHistory::Awake() {
    _body = GetComponent<PhysicsBody>();
    // At least one slot, or `Sample` would index an empty vector and take a remainder by zero.
    _savedPhysicData.resize(Max(_saveDataSteps, 1));
    _updateHandle.AddHandleActivity(GetComponentInParent<IObjectActivity>());
}

void PhysicVelocityHistory::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &PhysicVelocityHistory::Sample}, _updateHandle,
                             true);
}

void PhysicVelocityHistory::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle); }

void PhysicVelocityHistory::Activate() {
    _isActive = true;
    // Starts from here, so that the first sample leaves out whatever distance was covered while
    // inactive.
    _savedWorldPos = Owner().Position();
}

PhysicVelocityHistory::PhysicData PhysicVelocityHistory::FastestPhysicData() const {
    if (_savedPhysicData.empty()) return {};
    // Ranked by the body's linear velocity alone. Without a body all slots tie at zero, and the
    // first one is returned, whatever its `worldVelocity`.
    return *std::ranges::max_element(_savedPhysicData, {}, &PhysicData::PhysicMagnitude);
}

void PhysicVelocityHistory::Sample(float) {
    if (!_isActive) return;
    PhysicData& sample = _savedPhysicData[_saveDataStep];
    if (_body) {
        sample.physicVelocity = _body->Velocity();
        sample.physicAngularVelocity = _body->AngularVelocity();
    }
    const Vec3 position = Owner().Position();
    sample.worldVelocity = position - std::exchange(_savedWorldPos, position);
    // With three slots the step runs 0, 1, 2, 0, so the oldest sample is the one overwritten.
    _saveDataStep = (_saveDataStep + 1) % static_cast<int>(_savedPhysicData.size());
}

}  // namespace fernwick
