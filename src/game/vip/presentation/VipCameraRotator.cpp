/*
 * Turns finger drags into a local rotation of the owner, held within limits. SetActive(true)
 * records the present view and the fingers already down, Update adds each frame's movement to yaw
 * and pitch and writes the result, and SetActive(false) writes the recorded view back.
 */
#include "game/vip/presentation/VipCameraRotator.h"

#include <cmath>

#include "engine/input/Input.h"

namespace fernwick {

void VipCameraRotator::Describe(Schema<VipCameraRotator>& schema) {
    using Self = VipCameraRotator;
    schema.Field("rotationSpeed", &Self::_rotationSpeed)
        .Field("pitchClamp", &Self::_pitchClamp)
        .Field("yawClamp", &Self::_yawClamp);
}

float VipCameraRotator::NormalizeAngle(float angle) {
    const float r = std::fmod(angle, 360.0f);
    return r > 180 ? r - 360 : r;
}

void VipCameraRotator::SetActive(bool value) {
    if (!value) {
        _active = false;
        Owner().SetLocalRotation(_baseRotation);
        return;
    }
    _baseRotation = Owner().LocalRotation();
    const Vec3 euler = ToEuler(_baseRotation);
    // Into [0, 360) first, since NormalizeAngle would leave an angle such as -350 alone: it
    // becomes 10 here, while -10 becomes 350 and then -10 again.
    const auto positive = [](float angle) { return angle - 360 * std::floor(angle / 360); };
    _baseYaw = _yaw = positive(euler.y);
    _pitch = NormalizeAngle(positive(euler.x));
    _lastFingers.clear();
    // Called only to record where the fingers are now, so that movement before the start is not
    // added by the first Update.
    FingerMovement();
    _active = true;
}

// What every finger moved since the last frame; one that came down meanwhile counts from where it came down.
Vec2 VipCameraRotator::FingerMovement() {
    Vec2 sum{0};
    std::vector<std::pair<int, Vec2>> now;
    for (const Finger& finger : Input::Fingers()) {
        const auto before = std::ranges::find(_lastFingers, finger.index, &std::pair<int, Vec2>::first);
        sum += finger.position - (before != _lastFingers.end() ? before->second : finger.startPosition);
        now.emplace_back(finger.index, finger.position);
    }
    _lastFingers = std::move(now);
    return sum;
}

void VipCameraRotator::Update() {
    if (!_active) return;
    const Vec2 moved = FingerMovement();
    if (LengthSquared(moved) < 1e-10f) return;
    _yaw += moved.x * _rotationSpeed;
    _pitch = std::clamp(_pitch - moved.y * _rotationSpeed, -_pitchClamp, _pitchClamp);
    if (_yawClamp > 0) {
        float delta = _yaw - _baseYaw;
        // Wrapped to the shorter way round before clamping: -100 becomes 260, then -100 again, and
        // is held at -90 by the default limit.
        delta -= 360 * std::floor(delta / 360);
        if (delta > 180) delta -= 360;
        _yaw = _baseYaw + std::clamp(delta, -_yawClamp, _yawClamp);
    }
    Owner().SetLocalRotation(Euler(_pitch, _yaw, 0));
}

}  // namespace fernwick
