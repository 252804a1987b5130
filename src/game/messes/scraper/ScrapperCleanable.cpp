#include "game/messes/scraper/ScrapperCleanable.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"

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

void ScrapperCleanable::Inject(Container& services) { _handsGrabber = services.TryResolve<HandsGrabber>(); }

void ScrapperCleanable::Awake() {
    _pickup = GetComponent<Pickup>();
    _rigidbody = GetComponent<RigidBody>();
    if (!_pickup || !_rigidbody)
        throw std::invalid_argument(Owner().Path() + ": a patch's piece needs a pickup and a body");
    if (!_collider) _collider = GetComponent<Collider>();
    _startPosition = Owner().LocalPosition();
    _startRotation = Owner().LocalRotation();
}

// The pickup has bound its body by now.
void ScrapperCleanable::Start() {
    if (_isConnected) Stick();
}

void ScrapperCleanable::Stick() {
    _pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic});
    _pickup->SetIsGrabbable(false);
}

void ScrapperCleanable::Disconnect() {
    _isConnected = false;
    _pickup->Arbiter().Release(this);
    _pickup->SetIsGrabbable(true);
    const Vec3 up = Owner().Up();
    const float multiplier = Dot(up, Vec3(0, 1, 0)) > FacingUpDot ? _verticalPositionJumpForceMultiplier : 1.0f;
    _rigidbody->AddForce(up * (_jumpForce * multiplier), ForceMode::VelocityChange);
    OnDisconnect(*this);
}

void ScrapperCleanable::ResetState() {
    // A piece carried off in the hand is taken back onto its patch.
    if (_handsGrabber && _handsGrabber->GrabbedPickup() == _pickup) _handsGrabber->Drop(HandType::Right);
    Stick();
    Owner().SetLocalPosition(_startPosition);
    Owner().SetLocalRotation(_startRotation);
    _rigidbody->SetVelocity(Vector::Zero);
    _rigidbody->SetAngularVelocity(Vector::Zero);
    _isConnected = true;
}

}  // namespace fernwick
