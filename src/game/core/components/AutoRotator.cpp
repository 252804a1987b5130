/*
 * Turns its object a little on each regular update. The callback is registered on enable and
 * removed through the same handle on disable, so a disabled object stands still.
 */
#include "game/core/components/AutoRotator.h"

#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

void AutoRotator::Describe(Schema<AutoRotator>& schema) {
    schema.Field("rotationSpeed", &AutoRotator::_rotationSpeed)
        .Field("rotationAxis", &AutoRotator::_rotationAxis)
        .Field("useLocalSpace", &AutoRotator::_useLocalSpace);
}

void AutoRotator::Inject(Container& services) { services.Fill(_updates); }

void AutoRotator::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &AutoRotator::UpdateStep}, _updateHandle, true);
}

void AutoRotator::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle); }

void AutoRotator::UpdateStep(float deltaTime) {
    // Scaled by the elapsed time: 30 degrees a second for 0.5 seconds at multiplier 2 is a turn of
    // 30 degrees.
    const Quat turn = AngleAxis(_rotationSpeed * deltaTime * _speedMultiplier, _rotationAxis);
    if (_useLocalSpace) {
        // On the right the turn is about the object's own axis, on the left about the world's.
        Owner().SetLocalRotation(Owner().LocalRotation() * turn);
    } else {
        Owner().SetRotation(turn * Owner().Rotation());
    }
}

}  // namespace fernwick
