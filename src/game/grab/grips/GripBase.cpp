/*
 * Keeps who holds a grip and passes grabs and drops on to its pickup. A hand calls GrabRight and
 * DropRight, which update _grabberRight and _heldBy before telling the pickup; another holder is
 * kept apart in _grabOther. The grip needs a pickup, given or found at or above it, since those
 * calls go straight to it.
 */
#include "game/grab/grips/GripBase.h"

#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/rig/HandsPoses.h"

namespace fernwick {

void GripSprings::Describe(Schema<GripSprings>& schema) {
    schema.Field("linearSpring", &GripSprings::linearSpring)
        .Field("linearDamper", &GripSprings::linearDamper)
        .Field("angularSpring", &GripSprings::angularSpring)
        .Field("angularDamper", &GripSprings::angularDamper);
}

void GripBase::Describe(Schema<GripBase>& schema) {
    schema.Field("pickup", &GripBase::_pickup)
        .Field("singleHandGrab", &GripBase::_singleHandGrab)
        .Field("weight", &GripBase::_weight)
        .Field("isSelfPivot", &GripBase::_isSelfPivot)
        .Field("regrabAllowed", &GripBase::_regrabAllowed)
        .Field("grabPose", &GripBase::_grabPose)
        .Field("trigPose", &GripBase::_trigPose)
        .Field("rotateToHand", &GripBase::_rotateToHand)
        .Field("lockFingers", &GripBase::_lockFingers)
        .Field("multiGrab", &GripBase::_multiGrab)
        .Field("separateJointAxes", &GripBase::_separateJointAxes)
        .Field("uniqueGripArticulationBody", &GripBase::_uniqueGripArticulationBody)
        .Field("springs", &GripBase::_springs)
        .Field("springsX", &GripBase::_springsX)
        .Field("springsY", &GripBase::_springsY)
        .Field("springsZ", &GripBase::_springsZ);
}

void GripBase::OnDestroy() {
    // The hand is told to let go, so that it does not keep holding a grip that is gone.
    if (IsGrabbedRight() && _grabberRight) _grabberRight->Drop();
}

Ref<HandsGrabber> GripBase::GrabberRight() const { return _grabberRight; }

void GripBase::SetGrabOther(Ref<IGrabOther> holder) {
    // Stored before the event, so listeners already read the new holder, or null on release.
    _grabOther = holder;
    if (holder) {
        OnGrabByOther();
    } else {
        OnUngrabByOther();
    }
}

void GripBase::GrabRight(HandsGrabber& grabber) {
    // A refusal is silent and leaves the holder as it was; the caller has to look at IsGrabbed.
    if (!GetPickup()->IsGrabbable()) return;
    _grabberRight = grabber;
    _heldBy = HandType::Right;
    GetPickup()->OnGrab(*this, HandType::Right);
}

void GripBase::DropRight() {
    _grabberRight = nullptr;
    _heldBy = HandType::None;
    GetPickup()->OnDrop(*this);
    // A right-hand other holder goes with the drop, which raises OnUngrabByOther; a left-hand one
    // stays.
    if (IsGrabbedByOtherRight()) SetGrabOther(nullptr);
}

Ref<ArticulationBody> GripBase::GetArticulationBody() const {
    return _uniqueGripArticulationBody ? _uniqueGripArticulationBody : GetPickup()->GetArticulationBody();
}

// The axis alone decides; _separateJointAxes is for the caller to look at.
const GripSprings& GripBase::SpringsOf(std::optional<Axis> axis) const {
    if (!axis) return _springs;
    return axis == Axis::X ? _springsX : axis == Axis::Y ? _springsY : _springsZ;
}

JointDrive GripBase::DriveLinear(std::optional<Axis> axis) const {
    const GripSprings& springs = SpringsOf(axis);
    // With a spring of 3000 and a multiplier of 0.5 the drive gets 1500.
    return {springs.linearSpring * LinearSpringMultiplier, springs.linearDamper * LinearDamperMultiplier, MaxFloat};
}

JointDrive GripBase::DriveAngular(std::optional<Axis> axis) const {
    const GripSprings& springs = SpringsOf(axis);
    return {springs.angularSpring * AngularSpringMultiplier, springs.angularDamper * AngularDamperMultiplier, MaxFloat};
}

}  // namespace fernwick
