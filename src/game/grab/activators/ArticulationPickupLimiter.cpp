/*
 * While the item is held, compares the angle of a turning joint with limits taken from its drive,
 * and sets the joint position only when the angle lies outside them. The step is registered at the
 * start and on activation, and removed on deactivation. The limits are copies, so a change to the
 * drive counts only after `UpdateLimits`.
 */
#include "game/grab/activators/ArticulationPickupLimiter.h"

#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

void ArticulationPickupLimiter::Describe(Schema<ArticulationPickupLimiter>& schema) {
    schema.Field("articulateType", &ArticulationPickupLimiter::_articulateType)
        .Field("axes", &ArticulationPickupLimiter::_axes);
}

void ArticulationPickupLimiter::Inject(Container& services) { services.Fill(_updates); }

void ArticulationPickupLimiter::Awake() {
    _body = GetComponent<ArticulationBody>();
    _pickup = GetComponentInParent<Pickup>();
}

void ArticulationPickupLimiter::Start() {
    OnActivateObject();
    // Until this has run both limits are 0, which no turned joint would meet.
    UpdateLimits();
}

void ArticulationPickupLimiter::UpdateLimits() {
    const ArticulationDrive& drive = _body->Drive(_axes);
    _lowerLimit = drive.lowerLimit;
    _upperLimit = drive.upperLimit;
}

void ArticulationPickupLimiter::OnActivateObject() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &ArticulationPickupLimiter::UpdateStep},
                             _updateHandle, true);
}

void ArticulationPickupLimiter::OnDeactivateObject() {
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void ArticulationPickupLimiter::UpdateStep() {
    // Without a pickup above it the part counts as not held and is left alone.
    if (_articulateType != ArticulateType::Rotation || !IsEnabled() || !_pickup || !_pickup->CheckIsGrabbed()) return;
    Vec3 angles = _body->JointPosition();
    // A joint with a single degree of freedom has its angle at index 0, whichever axis it turns
    // about.
    float& angle = angles[_body->DofCount() == 1 ? 0 : static_cast<int>(_axes)];
    const float turned = SignedDegrees(angle);
    angle = Clamp(turned, _lowerLimit, _upperLimit);
    if (angle != turned) _body->SetJointPosition(angles);
}

}  // namespace fernwick
