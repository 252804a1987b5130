#pragma once

#include "game/core/Game.h"
#include "game/grab/hand/HandType.h"

namespace fernwick {

class GripBase;
class Pickup;

/// A marker that shows where a pickup is being held: while a hand has it, it sits on the grip that the hand took;
/// let go, it is back on the pickup. Whatever wants to know where the weight hangs from reads its position.
class DynamicCenterOfMass final : public Component {
public:
    static void Describe(Schema<DynamicCenterOfMass>& schema);

    Ref<Pickup> GetPickup() const { return _pickup; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnGrabbed(GripBase& grip, HandType hand);
    void OnUngrabbed(GripBase& grip);

    Ref<Pickup> _pickup;
};

}  // namespace fernwick
