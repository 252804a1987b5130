/*
 * Picks a framing by the screen's shape and puts it on one virtual camera. `Awake` divides width
 * by height, asks for the nearest profile and falls back to the default values when none is near
 * enough. Both ways go through `Apply`, so position, angles and field of view are always replaced
 * together.
 */
#include "game/player/camera/CameraResolutionTuner.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Engine.h"

namespace fernwick {

void CameraResolutionProfile::Describe(Schema<CameraResolutionProfile>& schema) {
    schema.Field("aspectRatio", &CameraResolutionProfile::AspectRatio)
        .Field("localPosition", &CameraResolutionProfile::LocalPosition)
        .Field("localEulerAngles", &CameraResolutionProfile::LocalEulerAngles)
        .Field("fieldOfView", &CameraResolutionProfile::FieldOfView);
}

void CameraResolutionTuner::Describe(Schema<CameraResolutionTuner>& schema) {
    schema.Required("virtualCamera", &CameraResolutionTuner::_virtualCamera)
        .Field("aspectTolerance", &CameraResolutionTuner::_aspectTolerance)
        .Field("profiles", &CameraResolutionTuner::_profiles)
        .Field("defaultLocalPosition", &CameraResolutionTuner::_defaultLocalPosition)
        .Field("defaultLocalEulerAngles", &CameraResolutionTuner::_defaultLocalEulerAngles)
        .Field("defaultFieldOfView", &CameraResolutionTuner::_defaultFieldOfView);
}

// The limit starts at the tolerance and shrinks to each match, so one pass finds the nearest. With
// a tolerance of 0.02 and an aspect of 1.78, a profile of 1.765 is taken at 0.015, then 1.775 at
// 0.005, and 1.79 is passed over at 0.01.
const CameraResolutionProfile* CameraResolutionTuner::FindClosestProfile(float currentAspect) const {
    const CameraResolutionProfile* best = nullptr;
    float limit = _aspectTolerance;
    for (const CameraResolutionProfile& profile : _profiles) {
        const float difference = Abs(profile.AspectRatio - currentAspect);
        if (difference > limit) continue;
        best = &profile;
        limit = difference;
    }
    return best;
}

void CameraResolutionTuner::Apply(Vec3 localPosition, Vec3 localEulerAngles, float fieldOfView) {
    // The pose is relative to the camera's parent, so moving the parent still carries the view
    // along.
    _virtualCamera->Owner().SetLocalPose({localPosition, Euler(localEulerAngles)});
    _virtualCamera->SetFieldOfView(fieldOfView);
}

void CameraResolutionTuner::Awake() {
    const Vec2 screen = Engine::Current().ScreenSize();
    if (const CameraResolutionProfile* profile = FindClosestProfile(screen.x / screen.y)) {
        Apply(profile->LocalPosition, profile->LocalEulerAngles, profile->FieldOfView);
    } else {
        Apply(_defaultLocalPosition, _defaultLocalEulerAngles, _defaultFieldOfView);
    }
}

}  // namespace fernwick
