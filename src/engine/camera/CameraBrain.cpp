/*
 * Once a frame, when the registry raises OnCompose, picks the highest virtual camera, blends its
 * shot with the view before it and writes pose and field of view to the object and its Camera.
 * _shown keeps the last result without shake, and both the start of a new blend and the choice to
 * cut rest on it.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraRegistry.h"
#include "engine/render/pipeline/Camera.h"

namespace engine {

void CameraBrain::Describe(Schema<CameraBrain>& schema) { schema.Field("defaultBlend", &CameraBrain::_defaultBlend); }

void CameraBrain::Awake() { _camera = Owner().GetOrAddComponent<Camera>(); }

void CameraBrain::OnEnable() { GetSystem<CameraRegistry>().OnCompose.Add(this, &CameraBrain::Compose); }

void CameraBrain::OnDisable() {
    GetSystem<CameraRegistry>().OnCompose.Remove(this, &CameraBrain::Compose);
    // Forgetting the shown shot makes the first switch after enabling a cut.
    _active = nullptr;
    _shown.reset();
    _blend.duration = 0;
}

bool CameraBrain::IsBlending() const {
    VirtualCamera* highest = GetSystem<CameraRegistry>().Highest();
    if (!highest) return false;
    return _active == highest ? _blendTime < _blend.duration : BlendTo(*highest).duration > 0;
}

CameraBlend CameraBrain::BlendTo(const VirtualCamera& camera) const {
    return _shown ? camera.BlendIn().value_or(_defaultBlend) : CameraBlend{.duration = 0};
}

void CameraBrain::SwitchTo(VirtualCamera& camera) {
    // A blend that is cut short starts the next from where the view has got to.
    _outgoing = _blendTime < _blend.duration ? nullptr : _active;
    _from = _shown.value_or(CameraShot{});
    _blend = BlendTo(camera);
    _blendTime = 0;
    _active = camera;
}

void CameraBrain::Compose() {
    const CameraRegistry& registry = GetSystem<CameraRegistry>();
    VirtualCamera* highest = registry.Highest();
    if (!highest) return;
    if (_active != highest) SwitchTo(*highest);

    CameraShot shot = highest->Shot();
    // The time stops at the duration, so a blend of 0 skips the block below and never divides by
    // zero.
    _blendTime = Min(_blendTime + Time::DeltaTime(), _blend.duration);
    if (_blendTime < _blend.duration) {
        // While the old camera exists the blend starts from its current shot; otherwise _from
        // stays as it was last set.
        if (_outgoing) _from = _outgoing->Shot();
        const float t = Eased(_blend.ease, _blendTime / _blend.duration);
        shot = {Lerp(_from.pose, shot.pose, t), Lerp(_from.fieldOfView, shot.fieldOfView, t)};
    }
    _shown = shot;

    const Pose pose = shot.pose * registry.ShakeAt(shot.pose.position);
    if (pose != Owner().WorldPose()) Owner().SetWorldPose(pose);
    _camera->SetFieldOfView(shot.fieldOfView);
}

}  // namespace engine
