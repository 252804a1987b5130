#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// A jolt that rings and dies away.
struct CameraImpulse {
    static void Describe(Schema<CameraImpulse>& schema);

    Vec3 position{0, -0.06f, 0};  ///< Metres of the first swing, along the camera's own axes.
    Vec3 rotation{1.5f, 0, 1};    ///< Degrees of the first swing.
    float duration = 0.35f;       ///< Seconds of game time.
    float frequency = 11;         ///< Swings per second.
    float radius = 0;             ///< Metres at which it has faded to nothing; 0 is felt alike everywhere.
};

/// Shakes the view, whichever virtual camera has it.
class CameraImpulseSource final : public Component {
public:
    static void Describe(Schema<CameraImpulseSource>& schema);

    void GenerateImpulse() { GenerateImpulseWithForce(1); }
    void GenerateImpulseWithForce(float force);

private:
    CameraImpulse _impulse;
};

}  // namespace engine
