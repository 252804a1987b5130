/*
 * Compares the joint's force with the limit every frame while the right hand holds the grip, and
 * drops the item once it is reached. Without a joint or a grip nothing happens.
 */
#include "game/grab/helpers/ForceUngrip.h"

namespace fernwick {

void ForceUngrip::Describe(Schema<ForceUngrip>& schema) {
    schema.Field("grip", &ForceUngrip::_grip)
        .Field("joint", &ForceUngrip::_joint)
        .Field("ungrabForce", &ForceUngrip::_ungrabForce);
}

void ForceUngrip::Awake() {
    if (!_grip) _grip = GetComponent<GripBase>();
    if (!_joint) _joint = GetComponent<Joint>();
}

void ForceUngrip::Update() {
    if (_joint && _grip && _grip->IsGrabbedRight() && Length(_joint->CurrentForce()) >= _ungrabForce)
        _handsGrabber->Drop();
}

}  // namespace fernwick
