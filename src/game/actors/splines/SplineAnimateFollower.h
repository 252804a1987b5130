#pragma once

#include "game/core/Game.h"

namespace fernwick {

class SplineAnimateModified;

/// Puts its object wherever a spline animation has got to, as it publishes each pose.
class SplineAnimateFollower final : public Component {
public:
    static void Describe(Schema<SplineAnimateFollower>& schema);

private:
    void OnEnable() override;
    void Follow(Vec3 position, Quat rotation);

    Ref<SplineAnimateModified> _animate;
};

}  // namespace fernwick
