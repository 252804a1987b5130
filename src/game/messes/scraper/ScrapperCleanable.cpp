/*
 * Keeps a piece at the local pose it had in Awake through a kinematic claim on its pickup, until
 * Disconnect gives up the claim and throws the piece along its own up axis. While it is stuck,
 * AllowTaking opens it to a hand, and letting go closes it again and starts a short tween back to
 * the stored pose. ResetState returns it to the stuck state from any of these.
 */
#include "game/messes/scraper/ScrapperCleanable.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

namespace {
/// A piece whose up axis is this close to the world's faces up.
constexpr float FacingUpDot = 0.7f;
/// How long a stretched piece of gum takes to spring back once let go.
constexpr float SpringBackDuration = 0.12f;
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
    _startParent = Owner().Parent();
    _startPosition = Owner().LocalPosition();
    _startRotation = Owner().LocalRotation();
}

void ScrapperCleanable::OnEnable() {
    ListenWhileEnabled(_pickup, &Pickup::OnUngrabbed, [this](GripBase&) { OnUngrabbed(); });
}

Vec3 ScrapperCleanable::StuckPosition() const {
    // The stored position is local to the patch, so a patch that has moved carries the point
    // along; without a parent, local is already world.
    return _startParent ? _startParent->TransformPoint(_startPosition) : _startPosition;
}

void ScrapperCleanable::BackOnItsPatch() {
    if (_startParent && Owner().Parent() != _startParent) Owner().SetParent(_startParent.Get(), Keep::WorldPose);
}

// The pickup has bound its body by now.
void ScrapperCleanable::Start() {
    if (_isConnected) Stick();
}

void ScrapperCleanable::Stick() {
    // The claim is made under this piece as its owner, and Disconnect releases it under the same
    // one.
    _pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic});
    _pickup->SetIsGrabbable(false);
}

void ScrapperCleanable::AllowTaking() {
    if (_isConnected) _pickup->SetIsGrabbable(true);
}

void ScrapperCleanable::OnUngrabbed() {
    if (!_isConnected) return;
    _pickup->SetIsGrabbable(false);
    _springBack.Kill();
    BackOnItsPatch();
    // Read only after the reparenting, because the tween runs in the patch's space and a local
    // pose taken under another parent would make the piece jump.
    const Vec3 from = Owner().LocalPosition();
    const Quat turnedFrom = Owner().LocalRotation();
    _springBack = Tweens::Custom(this, SpringBackDuration, [this, from, turnedFrom](float t) {
        if (!_isConnected) return;
        Owner().SetLocalPosition(Lerp(from, _startPosition, t));
        Owner().SetLocalRotation(Slerp(turnedFrom, _startRotation, t));
    });
}

void ScrapperCleanable::Disconnect() {
    _springBack.Kill();
    // Cleared before OnDisconnect is raised: the patch and the pieces that hang on this one ask
    // IsConnected in their handlers and must find it off.
    _isConnected = false;
    _pickup->Arbiter().Release(this);
    _pickup->SetIsGrabbable(true);
    const Vec3 up = Owner().Up();
    // With the default values, a piece on a floor (dot 1) leaves at 1.2 * 2 = 2.4, and one on a
    // wall (dot 0) at 1.2.
    const float multiplier = Dot(up, Vec3(0, 1, 0)) > FacingUpDot ? _verticalPositionJumpForceMultiplier : 1.0f;
    _rigidbody->AddForce(up * (_jumpForce * multiplier), ForceMode::VelocityChange);
    OnDisconnect(*this);
}

void ScrapperCleanable::ResetState() {
    // A piece carried off in the hand is taken back onto its patch.
    if (_handsGrabber && _handsGrabber->GrabbedPickup() == _pickup) _handsGrabber->Drop(HandType::Right);
    // Comes after the drop, since letting go of a piece that is still stuck may itself have begun
    // a spring back.
    _springBack.Kill();
    Stick();
    BackOnItsPatch();
    Owner().SetLocalPosition(_startPosition);
    Owner().SetLocalRotation(_startRotation);
    _rigidbody->SetVelocity(Vector::Zero);
    _rigidbody->SetAngularVelocity(Vector::Zero);
    _isConnected = true;
}

}  // namespace fernwick
