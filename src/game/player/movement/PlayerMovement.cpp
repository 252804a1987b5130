/*
 * Moves the character controller and turns body and head once per update. Move settles the
 * vertical velocity first, joins it to the walk in a single controller move, and then lets whoever
 * blocked that move give way. A jump press only sets a request, which the next grounded update
 * turns into take-off speed.
 */
#include "game/player/movement/PlayerMovement.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Tweens.h"
#include "game/player/input/IPlayerInputFacade.h"
#include "game/player/movement/IPlayerShoveReceiver.h"

namespace fernwick {
namespace {

/// Metres per second. Keeps the capsule in touch with the ground.
constexpr float GroundedVelocity = -0.1f;

}  // namespace

void PlayerMovement::Describe(Schema<PlayerMovement>& schema) {
    schema.Required("characterController", &PlayerMovement::_characterController)
        .Field("cameraTransform", &PlayerMovement::_cameraTransform)
        .Field("moveSpeed", &PlayerMovement::_moveSpeed)
        .Field("jumpForce", &PlayerMovement::_jumpForce)
        .Field("gravityMultiplier", &PlayerMovement::_gravityMultiplier)
        .Field("fallGravityMultiplier", &PlayerMovement::_fallGravityMultiplier)
        .Field("pitchClamp", &PlayerMovement::_pitchClamp)
        .Field("jumpRequestMemoryTime", &PlayerMovement::_jumpRequestMemoryTime);
}

void PlayerMovement::Inject(Container& services) { services.Fill(_input); }

void PlayerMovement::OnEnable() {
    ListenWhileEnabled(_input, &IPlayerInputFacade::JumpPressed, &PlayerMovement::OnJumpPressed);
}

void PlayerMovement::Update() {
    Move();
    Rotate();
}

void PlayerMovement::Move() {
    // A press made while movement is barred is dropped here, so it cannot set off a jump once
    // movement is allowed again.
    _jumpRequested &= _canMove;
    UpdateVerticalVelocity();

    const Vec2 input = _canMove ? _input->MovementInput() : Vec2(0.0f);
    const Vec3 walk = (Owner().Right() * input.x + Owner().Forward() * input.y) * _moveSpeed;
    _characterController->Move(WithY(walk, _verticalVelocity) * Time::DeltaTime());
    ShoveWhoIsInTheWay(walk * Time::DeltaTime());
}

void PlayerMovement::ShoveWhoIsInTheWay(Vec3 walked) {
    const Ref<Collider>& blocker = _characterController->HeldUpBy();
    // The controller is asked after its move, so the blocker is the one this walk met. A player
    // who is not walking pushes nobody, nor does a frame of zero length.
    if (!blocker || LengthSquared(Flat(walked)) <= 1e-10f) return;
    if (const auto receiver = blocker->Owner().GetComponentInParent<IPlayerShoveReceiver>(Inactive::Include))
        receiver->GiveWay(Flat(walked), Owner().Position());
}

void PlayerMovement::UpdateVerticalVelocity() {
    if (!_characterController->IsGrounded()) {
        // With gravity at -10 and a frame of 0.02 seconds, a rise of 8 slows by 3.3 * 10 * 0.02 =
        // 0.66 to 7.34. From zero downwards the stronger fall multiplier takes over.
        const float pull = _verticalVelocity > 0.0f ? _gravityMultiplier : _fallGravityMultiplier;
        _verticalVelocity += pull * Physics::Gravity().y * Time::DeltaTime();
    } else if (std::exchange(_jumpRequested, false)) {
        _jumpRequestCache.Kill();
        _verticalVelocity = _jumpForce;
    } else {
        _verticalVelocity = GroundedVelocity;
    }
}

void PlayerMovement::Rotate() {
    const Vec2 turn = _input->CameraInput() * Time::DeltaTime();
    // Normalizing keeps rounding errors from building up in a rotation that is multiplied again
    // and again.
    if (turn.x != 0.0f) Owner().SetLocalRotation(Normalized(Owner().LocalRotation() * AngleAxis(turn.x, Vector::Up)));
    if (!_cameraTransform) return;
    // The pitch is kept as a number, so it can be clamped before it becomes a rotation: 78 with a
    // turn of -5 would be 83 and stops at 80.
    _cameraPitch = Clamp(_cameraPitch - turn.y, -_pitchClamp, _pitchClamp);
    _cameraTransform->SetLocalRotation(Euler(_cameraPitch, 0.0f, 0.0f));
}

void PlayerMovement::OnJumpPressed() {
    _jumpRequested = true;
    // An older press's timer must not run on, or it would wipe out this newer request too early.
    _jumpRequestCache.Kill();
    if (_characterController->IsGrounded()) return;
    _jumpRequestCache = Tweens::DelayedCall(this, _jumpRequestMemoryTime, [this] { _jumpRequested = false; });
}

}  // namespace fernwick
