#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace fernwick {

/// The mark at the end of a drum lane, which jumps when a note of its lane is struck.
class DrumFinishMark final : public Component {
public:
    static void Describe(Schema<DrumFinishMark>& schema);

    /// Swells to `bounceScale` times its size over `riseDuration` and settles back, overshooting, over `fallDuration`.
    void Bounce(float bounceScale, float riseDuration, float fallDuration);

private:
    void Awake() override { _baseScale = Owner().LocalScale(); }
    void OnDisable() override { _bounce.Kill(); }
    void OnDestroy() override { _bounce.Kill(); }

    Vec3 _baseScale{1};
    Sequence _bounce;
};

}  // namespace fernwick
