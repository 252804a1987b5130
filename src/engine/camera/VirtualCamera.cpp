/*
 * Computes what one camera sees and keeps its place in the registry while it is enabled. Shot
 * starts from the object's pose, turns it to the target if there is one, then lays the noise on
 * top. It changes nothing itself, since the registry advances the noise phase.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/base/Noise.h"
#include "engine/camera/CameraRegistry.h"

namespace engine {

void CameraBlend::Describe(Schema<CameraBlend>& schema) {
    schema.Field("duration", &CameraBlend::duration).Field("ease", &CameraBlend::ease);
}

void CameraNoise::Describe(Schema<CameraNoise>& schema) {
    schema.Field("position", &CameraNoise::position)
        .Field("rotation", &CameraNoise::rotation)
        .Field("frequency", &CameraNoise::frequency)
        .Field("amplitudeGain", &CameraNoise::amplitudeGain)
        .Field("frequencyGain", &CameraNoise::frequencyGain);
}

void VirtualCamera::Describe(Schema<VirtualCamera>& schema) {
    schema.Field("priority", &VirtualCamera::_priority)
        .Field("fieldOfView", &VirtualCamera::_fieldOfView)
        .Field("lookAt", &VirtualCamera::_lookAt)
        .Field("blendIn", &VirtualCamera::_blendIn)
        .Field("noise", &VirtualCamera::_noise);
}

void VirtualCamera::OnEnable() { GetSystem<CameraRegistry>().Add(*this); }

void VirtualCamera::OnDisable() { GetSystem<CameraRegistry>().Remove(*this); }

void VirtualCamera::SetPriority(int priority) {
    // Adding it again moves it ahead of cameras with equal priority; a disabled one waits for
    // OnEnable.
    if (std::exchange(_priority, priority) != priority && IsActiveAndEnabled()) GetSystem<CameraRegistry>().Add(*this);
}

CameraShot VirtualCamera::Shot() const {
    Pose pose = Owner().WorldPose();
    if (_lookAt) pose.rotation = LookRotation(_lookAt->Position() - pose.position);
    if (const float gain = _noise.amplitudeGain; gain != 0) {
        // Multiplied on the right, so the sway follows the camera's own axes after any turn to the
        // target.
        pose = pose * Pose{NoiseVector(_noisePhase, 1) * _noise.position * gain,
                           Euler(NoiseVector(_noisePhase, 2) * _noise.rotation * gain)};
    }
    return {pose, _fieldOfView};
}

}  // namespace engine
