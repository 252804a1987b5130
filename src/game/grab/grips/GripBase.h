#pragma once

#include "engine/physics/ArticulationBody.h"
#include "game/core/Game.h"
#include "game/grab/grips/IGrabOther.h"
#include "game/grab/hand/HandType.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

class HandsGrabber;
class HandsPoses;

/// How firmly a jointed hand would hold a grip.
struct GripSprings {
    static void Describe(Schema<GripSprings>& schema);

    float linearSpring = 3000;
    float linearDamper = 15;
    float angularSpring = 300;
    float angularDamper = 5;
};

/// The handle by which a hand takes a pickup. It decides whether a grab may happen and tells when one does; the pose
/// in the hand is the pickup's. A disabled grip refuses new grabs.
class GripBase : public Component {
public:
    static void Describe(Schema<GripBase>& schema);

    /// A hand has begun to take it, and still holds what it held before.
    Event<HandType> OnBeginGrabbed;
    Event<HandType> OnGrab;
    /// With true when the release is part of a re-grab.
    Event<bool> OnUngrab;
    Event<> OnGrabByOther;
    Event<> OnUngrabByOther;

    Ref<Pickup> GetPickup() const { return _pickup ? _pickup : GetComponentInParent<Pickup>(Inactive::Include); }
    void SetPickup(Ref<Pickup> pickup) { _pickup = pickup; }
    /// The only hand that may take it, or `None` for either.
    HandType SingleHandGrab() const { return _singleHandGrab; }
    bool Accepts(HandType hand) const { return _singleHandGrab == HandType::None || _singleHandGrab == hand; }

    HandType GetHandType() const { return _heldBy; }
    bool IsGrabbed() const { return _heldBy != HandType::None; }
    bool IsGrabbedLeft() const { return _heldBy == HandType::Left; }
    bool IsGrabbedRight() const { return _heldBy == HandType::Right; }
    Ref<HandsGrabber> GrabberRight() const;

    Ref<IGrabOther> GrabOther() const { return _grabOther; }
    void SetGrabOther(Ref<IGrabOther> holder);
    bool IsGrabbedByOtherLeft() const { return _grabOther && _grabOther->GetHandType() == HandType::Left; }
    bool IsGrabbedByOtherRight() const { return _grabOther && _grabOther->GetHandType() == HandType::Right; }

    /// For the hand. An item that is not grabbable is not marked as held.
    void GrabRight(HandsGrabber& grabber);
    void DropRight();

    /// Where, in the world, a hand that comes from `attachPoint` would hold it.
    virtual Pose GetGrabPoint(HandType hand, const Pose& attachPoint) = 0;
    /// From there to the handle. Most kinds divide it by the weight, so that a heavier grip seems nearer.
    virtual float GetDistanceSquared(HandType hand, Vec3 from) const = 0;
    /// Empty for a grip without a surface.
    virtual std::optional<Vec3> GetClosestPointOnCollider(Vec3 /*point*/) const { return std::nullopt; }
    Pose GetGrabPointRight(const Pose& attachPoint) { return GetGrabPoint(HandType::Right, attachPoint); }
    float GetDistanceSquaredRight(Vec3 from) const { return GetDistanceSquared(HandType::Right, from); }

    float Weight() const { return _weight; }
    void SetWeight(float weight) { _weight = weight; }
    bool IsSelfPivot() const { return _isSelfPivot; }
    bool RegrabAllowed() const { return _regrabAllowed; }
    void SetRegrabAllowed(bool allowed) { _regrabAllowed = allowed; }

    // Hints for a hand with posed fingers and joints. The player's hand needs none of them.
    const Asset<HandsPoses>& GrabPose() const { return _grabPose; }
    const Asset<HandsPoses>& TrigPose() const { return _trigPose; }
    bool RotateToHand() const { return _rotateToHand; }
    bool LockFingers() const { return _lockFingers; }
    void SetLockFingers(bool lock) { _lockFingers = lock; }
    bool IsMultiGrab() const { return _multiGrab; }
    bool SeparateJointAxes() const { return _separateJointAxes; }
    Ref<ArticulationBody> GetArticulationBody() const;
    /// Of one axis, or the common one.
    JointDrive DriveLinear(std::optional<Axis> axis = {}) const;
    JointDrive DriveAngular(std::optional<Axis> axis = {}) const;

    // Scale the drives above; a held item that must go slack for a moment (a cue while aiming) lowers them.
    float LinearSpringMultiplier = 1;
    float LinearDamperMultiplier = 1;
    float AngularSpringMultiplier = 1;
    float AngularDamperMultiplier = 1;

protected:
    void Awake() override { _pickup = GetPickup(); }
    void OnDestroy() override;

private:
    const GripSprings& SpringsOf(std::optional<Axis> axis) const;

    Ref<Pickup> _pickup;  ///< The nearest one at or above it, unless given.
    HandType _singleHandGrab = HandType::None;
    float _weight = 1;
    bool _isSelfPivot = false;   ///< A detector measures to its origin, whatever its kind.
    bool _regrabAllowed = true;  ///< The other hand's detector sees it while it is held.
    Asset<HandsPoses> _grabPose;
    Asset<HandsPoses> _trigPose;
    bool _rotateToHand = true;
    bool _lockFingers = false;
    bool _multiGrab = false;
    bool _separateJointAxes = false;
    Ref<ArticulationBody> _uniqueGripArticulationBody;
    GripSprings _springs;
    GripSprings _springsX;
    GripSprings _springsY;
    GripSprings _springsZ;

    HandType _heldBy = HandType::None;
    Ref<HandsGrabber> _grabberRight;
    Ref<IGrabOther> _grabOther;
};

}  // namespace fernwick
