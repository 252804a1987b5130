#pragma once

#include "game/core/Game.h"

namespace engine {
class VirtualCamera;
}

namespace fernwick {

/// How the view is framed on screens of one shape.
struct CameraResolutionProfile {
    static void Describe(Schema<CameraResolutionProfile>& schema);

    float AspectRatio = 16.0f / 9.0f;
    Vec3 LocalPosition;
    Vec3 LocalEulerAngles;
    float FieldOfView = 60.0f;  ///< Degrees, from bottom to top.
};

/// Frames a virtual camera for the shape of the screen, once, when it wakes.
class CameraResolutionTuner final : public Component {
public:
    static void Describe(Schema<CameraResolutionTuner>& schema);

    /// Null when none is within the tolerance. Of two that are as near, the later.
    const CameraResolutionProfile* FindClosestProfile(float currentAspect) const;
    void Apply(Vec3 localPosition, Vec3 localEulerAngles, float fieldOfView);

private:
    void Awake() override;

    Ref<VirtualCamera> _virtualCamera;
    float _aspectTolerance = 0.02f;
    std::vector<CameraResolutionProfile> _profiles;
    Vec3 _defaultLocalPosition;
    Vec3 _defaultLocalEulerAngles;
    float _defaultFieldOfView = 60.0f;  ///< Degrees.
};

}  // namespace fernwick
