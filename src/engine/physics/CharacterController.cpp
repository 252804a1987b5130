/*
 * Walks a capsule through the world without forces. Move lets a Walker find how far the
 * displacement gets, shifts the object by that much and shoves what it bumped into; Sync later
 * leads the carrier body to the object's pose. The grounded state of one move feeds the next.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/simulation/Walker.h"
#include "engine/physics/simulation/World.h"

namespace engine {
namespace {

/// Brings the body up to the walker's speed, as far as the impulse allows.
void Shove(PhysicsBody& body, const physics::Walker::Bump& bump, Vec3 velocity, float maxImpulse) {
    const Vec3 direction = -Normalized(Flat(bump.normal));
    const float lag = Dot(velocity - body.Velocity(), direction);
    // Frames can outnumber steps, and an impulse only shows after the step, so each frame adds just its share.
    const float share = Min(Time::DeltaTime() / Time::FixedStep, 1);
    // A 10 kg body 1.5 m/s too slow, with frames half a step long, asks for 7.5 newton seconds.
    if (lag > 0) body.AddForce(direction * Min(lag * body.Mass() * share, maxImpulse), ForceMode::Impulse);
}

}  // namespace

void CharacterController::Describe(Schema<CharacterController>& schema) {
    schema.Extends<Collider>()
        .Field("radius", &CharacterController::_radius)
        .Field("height", &CharacterController::_height)
        .Field("stepOffset", &CharacterController::_stepOffset)
        .Field("slopeLimit", &CharacterController::_slopeLimit)
        .Field("skinWidth", &CharacterController::_skinWidth)
        .Field("pushForce", &CharacterController::_pushForce);
}

CharacterController::CharacterController() : _carrier(physics::Slab<physics::Body>::Make()) {
    _carrier->filter.kinematic = true;
}

CharacterController::~CharacterController() = default;

void CharacterController::OnDestroy() { Simulation().Remove(*_carrier); }

physics::Geometry CharacterController::GeometryAt(Vec3 scale) const {
    return physics::Geometry::Capsule(_radius, _height, Axis::Y, scale);
}

void CharacterController::Sync() {
    if (!IsActiveAndEnabled() || !Accept(Owner().WorldPose(), "pose")) return;
    // Only the yaw is kept, so the capsule stays upright on a tilted object.
    const Pose pose{Owner().Position(), AngleAxis(Yaw(Owner().Forward()), Vector::Up)};
    if (pose != _carrier->pose) Simulation().Lead(*_carrier, pose);
    Collider::Sync();
}

void CharacterController::Move(Vec3 displacement) {
    SyncAll();
    // Cleared before the early return, so a refused move names no obstacle, though _grounded and
    // _velocity stay as they were.
    _heldUpBy = {};
    if (!Accept(displacement, "displacement") || !Simulated().inWorld) return;

    const physics::Walker::Gait gait{_stepOffset, std::cos(_slopeLimit * DegToRad), Max(_skinWidth, 0.002f)};
    const physics::Walker::Outcome outcome =
        physics::Walker(Simulation().GetBroadphase(), Simulated(), gait).Walk(displacement, _grounded);
    const Vec3 moved = outcome.position - Simulated().pose.position;
    _grounded = outcome.grounded;
    _heldUpBy = outcome.heldUpBy ? Ref<Collider>(outcome.heldUpBy->owner) : Ref<Collider>();
    // Moved by the difference, since the capsule's centre can lie away from the object's origin.
    if (!IsZero(moved)) Owner().SetPosition(Owner().Position() + moved);

    const float deltaTime = Time::DeltaTime();
    if (deltaTime <= 0) return;
    _velocity = moved / deltaTime;
    // Pushes with the wanted speed, not the one reached: a walker stopped dead has zero _velocity
    // but still leans. At 250 newtons, a frame of 0.01 seconds allows 2.5 newton seconds.
    if (outcome.bump.body)
        Shove(*outcome.bump.body->owner, outcome.bump, displacement / deltaTime, _pushForce * deltaTime);
}

}  // namespace engine
