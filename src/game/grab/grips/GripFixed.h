#pragma once

#include "game/grab/grips/GripBase.h"

namespace fernwick {

/// Held at one fixed point for each hand.
class GripFixed : public GripBase {
public:
    static void Describe(Schema<GripFixed>& schema);

    Pose GetGrabPoint(HandType hand, const Pose& attachPoint) override;
    float GetDistanceSquared(HandType hand, Vec3 from) const override;

protected:
    SceneObject& GrabPoint(HandType hand) const;

private:
    Ref<SceneObject> _grabPointLeft;  ///< Both are its own object, unless given.
    Ref<SceneObject> _grabPointRight;
    bool _fixedRotation = true;  ///< Otherwise the hand keeps its heading about the grip's up axis.
    bool _allowUpsideDownGrab = false;
};

/// The same, with a point that swings round the grip's up axis to meet the hand: the rim of a plate.
class GripFixedAroundAxis final : public GripFixed {
public:
    static void Describe(Schema<GripFixedAroundAxis>& schema);

    /// Leaves the point where it has swung to.
    Pose GetGrabPoint(HandType hand, const Pose& attachPoint) override;
    float GetDistanceSquared(HandType hand, Vec3 from) const override;
};

}  // namespace fernwick
