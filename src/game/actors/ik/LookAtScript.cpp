/*
 * Turns its object towards a point taken from the main camera, and can scale a container by the
 * distance to Target. Start picks that point once, and Step uses it on each Regular update while
 * the component is enabled.
 */
#include "game/actors/ik/LookAtScript.h"

#include "engine/render/pipeline/Camera.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
namespace {

using Self = LookAtScript;

constexpr float ResetPause = 0.1f;  ///< Seconds.

}  // namespace

void LookAtScript::Describe(Schema<LookAtScript>& schema) {
    schema.Field("target", &Self::Target)
        .Field("resizeContainer", &Self::_resizeContainer)
        .Field("isOnlyY", &Self::IsOnlyY)
        .Field("isResizeByDistance", &Self::IsResizeByDistance)
        .Field("isStartResetDisabled", &Self::IsStartResetDisabled);
}

void LookAtScript::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void LookAtScript::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::Step}, _updateHandle, true);
}

void LookAtScript::OnDisable() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void LookAtScript::Start() {
    // The camera's child is where the eyes are, which may sit off the camera's own point.
    if (const Ref<Camera> camera = Camera::Main(); camera && !camera->Owner().Children().empty()) {
        // Without a main camera, or with one that has no child, this stays empty and Step neither
        // turns nor resizes.
        _cameraTarget = camera->Owner().Children().front();
    }
    if (!IsStartResetDisabled) ResetScript();
}

Routine LookAtScript::ResetRoutine() {
    SetEnabled(false);
    co_await Seconds(ResetPause);
    SetEnabled(true);
}

void LookAtScript::Step(float) {
    if (!_cameraTarget) return;
    SceneObject& self = Owner();
    Vec3 toCamera = _cameraTarget->Position() - self.Position();
    if (IsOnlyY) toCamera = Flat(toCamera);
    // A zero vector gives no direction to look in, as when IsOnlyY flattens a camera point
    // straight overhead, so the old rotation is kept.
    if (!IsZero(toCamera)) self.SetRotation(LookRotation(toCamera));
    if (!IsResizeByDistance || !_resizeContainer || !Target) return;
    // At distance 0 the scale is 0.5, at 0.4 it is 0.7, and from 1 onwards the cap below holds it
    // at 1.
    const float size = 0.5f + 0.5f * Distance(self.Position(), Target->Position());
    _resizeContainer->SetLocalScale(Vec3(Min(size, 1.f)));
}

}  // namespace fernwick
