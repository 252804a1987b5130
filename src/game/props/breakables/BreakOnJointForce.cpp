/*
 * Compares the joint's force with a limit in an update that is registered on activation and
 * removed on deactivation.
 */
#include "game/props/breakables/BreakOnJointForce.h"

namespace fernwick {

void BreakOnJointForce::Describe(Schema<BreakOnJointForce>& schema) {
    schema.Required("joint", &BreakOnJointForce::_joint).Field("breakForce", &BreakOnJointForce::_breakForce);
}

void BreakOnJointForce::OnActivateObject() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &BreakOnJointForce::UpdateStep},
                                             _updateHandle, false);
}

void BreakOnJointForce::OnDeactivateObject() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void BreakOnJointForce::UpdateStep() {
    // A joint that is gone counts as no pull. With the limit at 20, a pull of 20 holds and 20.5
    // breaks.
    if (!_breakable->IsBreaked() && _joint && Length(_joint->CurrentForce()) > _breakForce) _breakable->Break();
}

}  // namespace fernwick
