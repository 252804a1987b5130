/*
 * While ghost mode is on, each fixed step reads the two sticks and sets the origin's position
 * directly. The left stick moves along the head's sideways and forward axes, the right one's
 * height along its up axis, and its sideways push turns the view in steps. SwitchMode, bound to an
 * action in Start, takes the listed colliders and bodies out of the physics' way for as long as
 * the mode lasts.
 */
#include "game/grab/view/GhostModeController.h"

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"

namespace fernwick {

namespace {
constexpr float SnapPush = 0.6f;
}

void GhostModeController::Describe(Schema<GhostModeController>& schema) {
    using Self = GhostModeController;
    schema.Required("actions", &Self::_actions)
        .Required("xrOrigin", &Self::_xrOrigin)
        .Required("trackingSpace", &Self::_trackingSpace)
        .Required("head", &Self::_head)
        .Field("colliders", &Self::_colliders)
        .Field("rigidbodies", &Self::_rigidbodies)
        .Field("normalSpeed", &Self::_normalSpeed)
        .Field("boostedSpeed", &Self::_boostedSpeed)
        .Field("snapTurningAngle", &Self::_snapTurningAngle);
}

void GhostModeController::Start() {
    _input.emplace(Assets::Document(_actions), Input::State());
    _input->Enable();
    _input->FindAction("GhostMode", true)->Performed.Add(this, &GhostModeController::SwitchMode);
}

void GhostModeController::SwitchMode() {
    _ghostModeEnabled = !_ghostModeEnabled;
    // Leaving the mode enables every listed collider and makes every listed body non-kinematic,
    // whatever they were before it.
    for (const Ref<Collider>& collider : _colliders) collider->SetEnabled(!_ghostModeEnabled);
    for (const Ref<RigidBody>& body : _rigidbodies) body->SetKinematic(_ghostModeEnabled);
}

void GhostModeController::FixedUpdate() {
    if (!_ghostModeEnabled || !_input) return;
    const Vec2 left = Action("LeftThumbstick").Value();
    const Vec2 right = Action("RightThumbstick").Value();
    SnapTurn(right.x);
    const float speed = Action("Boost").IsPressed() ? _boostedSpeed : _normalSpeed;
    // The head's whole rotation applies, so pushing forward while looking up climbs.
    _xrOrigin->SetPosition(_xrOrigin->Position() +
                           _head->Rotation() * Vec3(left.x, right.y, left.y) * speed * Time::FixedStep);
}

void GhostModeController::SnapTurn(float push) {
    // Stores the new state and yields the old, so a push turns once however long it is held. A
    // stick at 0.7 must come back to 0.6 or less before it can turn again.
    const bool wasPressed = std::exchange(_thumbstickPressed, Abs(push) > SnapPush);
    if (wasPressed || !_thumbstickPressed) return;
    const Quat turn = AngleAxis(Sign(push) * _snapTurningAngle, Vector::Up);
    const Vec3 pivot = _head->Position();
    // The offset from the head is turned along with the rotation, so the view turns on the spot;
    // turning the space alone would swing the head round the space's origin.
    _trackingSpace->SetWorldPose(
        {pivot + turn * (_trackingSpace->Position() - pivot), turn * _trackingSpace->Rotation()});
}

}  // namespace fernwick
