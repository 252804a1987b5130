#include "game/messes/scraper/ScrapperCleanable.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace fernwick {

namespace {
/// A piece whose up axis is this close to the world's faces up.
constexpr float FacingUpDot = 0.7f;
}  // namespace

void ScrapperCleanable::Describe(Schema<ScrapperCleanable>& schema) {
    schema.Field("jumpForce", &ScrapperCleanable::_jumpForce)
        .Field("verticalPositionJumpForceMultiplier", &ScrapperCleanable::_verticalPositionJumpForceMultiplier)
        .Field("collider", &ScrapperCleanable::_collider);
}

void ScrapperCleanable::Awake() {
    _rigidbody = GetComponent<RigidBody>();
    if (!_rigidbody) throw std::invalid_argument(Owner().Path() + ": a patch's piece needs a body");
    if (!_collider) _collider = GetComponent<Collider>();
    _startPosition = Owner().LocalPosition();
    _startRotation = Owner().LocalRotation();
    _rigidbody->SetKinematic(true);
}

void ScrapperCleanable::Disconnect() {
    _isConnected = false;
    _rigidbody->SetKinematic(false);
    const Vec3 up = Owner().Up();
    const float multiplier = Dot(up, Vec3(0, 1, 0)) > FacingUpDot ? _verticalPositionJumpForceMultiplier : 1.0f;
    _rigidbody->AddForce(up * (_jumpForce * multiplier), ForceMode::VelocityChange);
    OnDisconnect(*this);
}

void ScrapperCleanable::ResetState() {
    _rigidbody->SetKinematic(true);
    Owner().SetLocalPosition(_startPosition);
    Owner().SetLocalRotation(_startRotation);
    _isConnected = true;
}

}  // namespace fernwick
