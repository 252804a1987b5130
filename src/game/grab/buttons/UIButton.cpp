/*
 * Moves a plate by how deep a finger has pushed it and raises Press as it goes down. The trigger
 * callbacks pick one finger and set _touchProgress from it; Update moves the progress when no
 * finger does, places the plate and tests the thresholds. GoDown lets the finger go, so the plate
 * springs back.
 */
#include "game/grab/buttons/UIButton.h"

namespace fernwick {

void UIButton::Describe(Schema<UIButton>& schema) {
    schema.Field("pressSound", &UIButton::_pressSound)
        .Field("touchDirection", &UIButton::_touchDirection)
        .Field("travelDistance", &UIButton::_travelDistance)
        .Field("animationSpeed", &UIButton::_animationSpeed)
        .Field("activationThreshold", &UIButton::_activationThreshold)
        .Field("deactivationThreshold", &UIButton::_deactivationThreshold)
        .Field("forcePressed", &UIButton::_forcePressed)
        .Field("inactive", &UIButton::_inactive)
        .Field("onPress", &UIButton::OnPress);
}

void UIButton::OnDisable() {
    Press.Remove(this, &UIButton::RaiseOnPress);
    _finger = nullptr;
    _isDown = false;
}

// A negative travel flips the direction here, and callers use its Abs as the length, so depth
// grows inwards either way.
Vec3 UIButton::PressDirection() const {
    return Owner().TransformDirection(_travelDistance > 0 ? _touchDirection : -_touchDirection);
}

Vec3 UIButton::RestPoint() const {
    return Owner().Parent() ? Owner().Parent()->TransformPoint(_localPositionFrom) : _localPositionFrom;
}

void UIButton::OnTriggerEnter(Collider& other) {
    const Ref<UICollider> finger = other.GetComponent<UICollider>();
    if (!IsEnabled() || _finger || !finger) return;
    const float depth = Dot(finger->PreviousPosition() - Owner().Position(), PressDirection());
    // A finger already past the plate comes from behind and is ignored.
    if (depth > 0) return;
    _finger = finger;
    _touchOffset = depth;
}

void UIButton::OnTriggerStay(Collider& other) {
    if (!_finger || _forcePressed || &other.Owner() != &_finger->Owner()) return;
    // Taking off the entry depth makes a plate at rest start its stroke at 0. Entering at -0.002
    // and now at 0.006 gives 0.008, or 0.8 of a 0.01 travel, past the 0.75 threshold.
    const float depth = Dot(_finger->PreviousPosition() - RestPoint(), PressDirection()) - _touchOffset;
    _touchProgress = InverseLerp(0, Abs(_travelDistance), depth);
}

void UIButton::OnTriggerExit(Collider& other) {
    if (_finger && &other.Owner() == &_finger->Owner()) _finger = nullptr;
}

void UIButton::Update() {
    const float step = _animationSpeed * Time::DeltaTime();
    _inactiveProgress = MoveTowards(_inactiveProgress, _inactive ? 1 : 0, step);
    if (_forcePressed || !_finger) _touchProgress = MoveTowards(_touchProgress, _forcePressed ? 1 : 0, step);
    Owner().SetPosition(RestPoint() + PressDirection() * Abs(_travelDistance) * _touchProgress);

    if (_isDown) {
        // Between 0.5 and 0.75 the state stays as it was, so trembling around one threshold cannot
        // fire twice.
        _isDown = _touchProgress >= _deactivationThreshold;
    } else if (_touchProgress > _activationThreshold) {
        GoDown();
    }
}

void UIButton::GoDown() {
    _isDown = true;
    const bool wasTouched = std::exchange(_finger, nullptr) != nullptr;
    if (_inactive || !(wasTouched || _forcePressed)) return;
    Press(*this);
    if (_pressSound) _audioManager->PlaySound(_pressSound, Owner().Position());
}

}  // namespace fernwick
