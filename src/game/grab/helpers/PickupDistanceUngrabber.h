#pragma once

#include "game/grab/pickups/Pickup.h"

namespace fernwick {

/// Follows which hand holds the pickup on its object, for an owner that may want to tear it loose. It releases
/// nothing by itself.
class PickupDistanceUngrabber final : public Component {
public:
    static void Describe(Schema<PickupDistanceUngrabber>& schema);

    float UngrabDistance() const { return _ungrabDistance; }
    HandType GrabbedHand() const { return _grabbedHand; }
    /// Just after a grab, when the distance means nothing yet.
    bool IsInDetectDelay() const { return _grabbedHand != HandType::None && Time::Now() < _grabTime + _detectDelay; }

private:
    void Awake() override { _pickup = GetComponent<Pickup>(); }
    void OnEnable() override;
    void OnGrabbed(GripBase& grip, HandType hand);
    void OnUngrabbed() { _grabbedHand = HandType::None; }

    float _ungrabDistance = 0.5f;  ///< Metres.
    float _detectDelay = 0.2f;     ///< Seconds.

    Ref<Pickup> _pickup;
    HandType _grabbedHand = HandType::None;
    float _grabTime = 0;
};

}  // namespace fernwick
