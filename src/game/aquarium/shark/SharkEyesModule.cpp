/*
 * Turns the two eyes in a late update that runs from the player's entering the check area until he
 * leaves it or the component is disabled. Awake records the rest pose that the limits are measured
 * from, and UpdateEye eases each eye from the world rotation it was last given towards the limited
 * look at the target. That rotation is kept here and not read back from the eye, because whatever
 * moves the eye between two ticks would otherwise become the start of the easing.
 */
#include "game/aquarium/shark/SharkEyesModule.h"

#include "engine/render/pipeline/Camera.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

using Self = SharkEyesModule;

namespace {

template <class Value>
Value* FindIn(std::vector<std::pair<const SceneObject*, Value>>& entries, const SceneObject& eye) {
    // The pointer leads into the vector and holds only until Store adds an entry, so UpdateEye
    // copies the value out at once.
    for (auto& [key, value] : entries) {
        if (key == &eye) return &value;
    }
    return nullptr;
}

template <class Value>
void Store(std::vector<std::pair<const SceneObject*, Value>>& entries, const SceneObject& eye, Value value) {
    if (Value* found = FindIn(entries, eye)) {
        *found = value;
    } else {
        entries.emplace_back(&eye, value);
    }
}

Ref<SceneObject> MainCameraObject() {
    const Ref<Camera> camera = Camera::Main();
    return camera ? Ref<SceneObject>(&camera->Owner()) : nullptr;
}

}  // namespace

void SharkEyesModule::Describe(Schema<SharkEyesModule>& schema) {
    schema.Required("leftEye", &Self::_leftEye)
        .Required("rightEye", &Self::_rightEye)
        .Field("lerpSpeed", &Self::_lerpSpeed)
        .Field("rotationMin", &Self::_rotationMin)
        .Field("rotationMax", &Self::_rotationMax)
        .Field("checkArea", &Self::_checkArea)
        .Field("playerAgentType", &Self::_playerAgentType);
}

void SharkEyesModule::Inject(Container& services) {
    services.Fill(_persistentUpdateService);
    _distanceCheckSystem = services.TryResolve<DistanceCheckSystem>();
}

void SharkEyesModule::Awake() {
    _rotations.clear();
    _restLocalRotations.clear();
    // The local angles the eyes have at this moment become the middle of their limits.
    for (const Ref<SceneObject>& eye : {_leftEye, _rightEye}) {
        if (!eye) continue;
        CacheEyeRotation(*eye);
        CacheEyeRestRotation(*eye);
    }
}

void SharkEyesModule::Start() {
    // A target set before Start is kept.
    if (!_target) _target = MainCameraObject();
}

void SharkEyesModule::OnEnable() {
    // Without the system or an area nobody reports the player, and the eyes move only if
    // RegisterLateUpdate is called from outside.
    if (!_distanceCheckSystem || !_checkArea) return;
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaId(_playerAgentType, area, {this, &Self::OnPlayerEntered});
    _distanceCheckSystem->RegisterEventOnLeaveAreaId(_playerAgentType, area, {this, &Self::OnPlayerLeft});
    _isSubscribed = true;
}

void SharkEyesModule::OnDisable() {
    Unsubscribe();
    RemoveLateUpdate();
}

void SharkEyesModule::OnDestroy() {
    Unsubscribe();
    RemoveLateUpdate();
}

void SharkEyesModule::Unsubscribe() {
    // OnDisable and OnDestroy both end here; clearing the flag first makes the second call do
    // nothing.
    if (!std::exchange(_isSubscribed, false) || !_distanceCheckSystem || !_checkArea) return;
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaId(_playerAgentType, area, {this, &Self::OnPlayerEntered});
    _distanceCheckSystem->RemoveEventOnLeaveAreaId(_playerAgentType, area, {this, &Self::OnPlayerLeft});
}

void SharkEyesModule::OnPlayerEntered(DistanceCheckAgent&, DistanceCheckArea& area) {
    // The eyes start only for their own area, whatever area is reported.
    if (&area == _checkArea.Get()) RegisterLateUpdate();
}

void SharkEyesModule::OnPlayerLeft(DistanceCheckAgent&, DistanceCheckArea& area) {
    if (&area == _checkArea.Get()) RemoveLateUpdate();
}

void SharkEyesModule::RegisterLateUpdate() {
    if (_isUpdateRegistered || !_persistentUpdateService) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Late, {this, &Self::LateTick}, _updateHandle, true);
    _isUpdateRegistered = true;
}

void SharkEyesModule::RemoveLateUpdate() {
    if (!_isUpdateRegistered) return;
    _isUpdateRegistered = false;
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Late, _updateHandle);
}

void SharkEyesModule::ResetToDefault() {
    // With no main camera the present target stays.
    if (const Ref<SceneObject> camera = MainCameraObject()) _target = camera;
    _targetLocalOffset = {};
}

Vec3 SharkEyesModule::NormalizeEuler(Vec3 euler) {
    const auto wrap = [](float angle) {
        float x = angle + 180;
        // For 270: 450 less one full turn is 90, and the result is -90. 180 itself comes out as
        // -180. The clamp catches rounding at the ends.
        x = Clamp(x - std::floor(x / 360) * 360, 0.f, 360.f);
        return x - 180;
    };
    return {wrap(euler.x), wrap(euler.y), wrap(euler.z)};
}

void SharkEyesModule::CacheEyeRotation(SceneObject& eye) { Store(_rotations, eye, eye.Rotation()); }

void SharkEyesModule::CacheEyeRestRotation(SceneObject& eye) {
    Store(_restLocalRotations, eye, NormalizeEuler(eye.LocalEulerAngles()));
}

void SharkEyesModule::LateTick(float delta) {
    UpdateEye(*_leftEye, delta);
    UpdateEye(*_rightEye, delta);
}

void SharkEyesModule::UpdateEye(SceneObject& eye, float delta) {
    const Quat* cached = FindIn(_rotations, eye);
    const Quat previous = cached ? *cached : eye.Rotation();
    if (!cached) Store(_rotations, eye, previous);
    const Vec3* restFound = FindIn(_restLocalRotations, eye);
    const Vec3 rest = restFound ? *restFound : NormalizeEuler(eye.LocalEulerAngles());
    if (!restFound) Store(_restLocalRotations, eye, rest);

    // With no target the goal stays at rest, so the eyes ease back to it.
    Vec3 goal = rest;
    if (_target) {
        const Vec3 point = _target->TransformPoint(_targetLocalOffset);
        // The eye is turned fully to the target only to read that look as local angles; the
        // rotation is overwritten below.
        eye.SetRotation(LookRotation(point - eye.Position(), Vector::Up));
        const Vec3 looking = NormalizeEuler(eye.LocalEulerAngles());
        for (int k = 0; k < 3; ++k) {
            // The difference is wrapped again, as two wrapped angles can lie a turn apart: rest
            // 170 and look -170 give -340, which wraps to 20. With a limit of 15 the goal is 185.
            const float offset = NormalizeEuler(Vec3(looking[k] - rest[k]))[0];
            goal[k] = rest[k] + Clamp(offset, _rotationMin[k], _rotationMax[k]);
        }
    }
    // Set before the easing, so that the goal can be read back in world space, where the previous
    // rotation is also kept.
    eye.SetLocalRotation(Euler(goal));
    // At speed 5 and 60 frames a second, each tick covers about a twelfth of what is left.
    const Quat eased = Slerp(previous, eye.Rotation(), delta * _lerpSpeed);
    Store(_rotations, eye, eased);
    eye.SetRotation(eased);
}

}  // namespace fernwick
