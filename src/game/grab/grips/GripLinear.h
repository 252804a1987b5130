#pragma once

#include "game/grab/grips/GripBase.h"

namespace fernwick {

/// Held anywhere along a segment: the shaft of a mop.
class GripLinear final : public GripBase {
public:
    static void Describe(Schema<GripLinear>& schema);

    Pose GetGrabPoint(HandType hand, const Pose& attachPoint) override;
    /// Takes no account of the weight.
    float GetDistanceSquared(HandType hand, Vec3 from) const override;

private:
    const SceneObject& From(HandType hand) const;
    const SceneObject& To(HandType hand) const;
    Vec3 NearestPoint(HandType hand, Vec3 point) const;

    Ref<SceneObject> _grabPointRightFrom;
    Ref<SceneObject> _grabPointRightTo;
    Ref<SceneObject> _grabPointLeftFrom;  ///< The right hand's two, unless given.
    Ref<SceneObject> _grabPointLeftTo;
    bool _fixedRotation = true;  ///< Otherwise the hand keeps its heading about the grip's up axis.
    bool _allowUpsideDownGrab = true;
};

}  // namespace fernwick
