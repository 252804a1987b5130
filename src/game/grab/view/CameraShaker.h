#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace fernwick {

/// Jolts the head when the player is hit, or something goes off near him. The object must rest at its parent's origin.
class CameraShaker final : public Component {
public:
    static void Describe(Schema<CameraShaker>& schema);

    void Shake() { Shake(_shakeStrength, _shakeDuration); }
    /// A jolt of its own size, as a blast near the player gives.
    void Shake(float strength, float duration);
    /// Tips the view by these angles and lets it swing back, as a gun's recoil throws the head. A kick that comes
    /// before the last has settled starts from rest again.
    void Kick(Vec3 degrees, float duration);

private:
    Ref<SceneObject> _head;
    float _shakeDuration = 0.5f;  ///< Seconds, and as many again to settle.
    float _shakeStrength = 1;     ///< Metres.
    Tween _kick;
    Vec3 _kickDegrees{0, 0, 0};
    float _kickDuration = 0;
};

}  // namespace fernwick
