/*
 * Flies a shot along a falling path without a physics body and finds where it sticks. Launch
 * starts it from rest; after that, each call to one of the two simulate methods moves it one frame
 * under gravity and casts along the stretch just covered. A hit is stored and ends the flight,
 * while running out of time puts the shot back on its origin. The state gates these steps: Launch
 * needs None, the simulate methods need Fly, and ResetToOrigin brings back None.
 */
#include "game/weapons/harpoon/TrajectorySimulatedBullet.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/weapons/harpoon/HarpoonArrowPreview.h"

namespace fernwick {

namespace {

// Vectors shorter than 0.00001 become zero instead of being divided by a length close to nothing;
// LookAlong then ignores them.
Vec3 UnitOrZero(Vec3 vector) { return Length(vector) < 0.00001f ? Vec3() : Normalized(vector); }

void LookAlong(SceneObject& object, Vec3 direction) {
    // A zero direction defines no rotation, so the object keeps the one it has.
    if (LengthSquared(direction) > 0) object.SetRotation(LookRotation(direction));
}

}  // namespace

void TrajectorySimulatedBullet::Describe(Schema<TrajectorySimulatedBullet>& schema) {
    schema.Field("transform", &TrajectorySimulatedBullet::_transform)
        .Required("origin", &TrajectorySimulatedBullet::_origin)
        .Field("colliders", &TrajectorySimulatedBullet::_colliders)
        .Field("capsuleCastRadius", &TrajectorySimulatedBullet::capsuleCastRadius);
}

void HarpoonArrowPreview::Describe(Schema<HarpoonArrowPreview>& schema) {
    schema.Extends<TrajectorySimulatedBullet>()
        .Field("ropeConnectionPoint", &HarpoonArrowPreview::_ropeConnectionPoint)
        .Field("attachPoint", &HarpoonArrowPreview::_attachPoint);
}

void TrajectorySimulatedBullet::EnableColliders(bool enable) const {
    for (const Ref<Collider>& collider : _colliders) {
        if (collider) collider->Owner().SetActive(enable);
    }
}

bool TrajectorySimulatedBullet::Launch(Vec3 position, Vec3 direction, float launchSpeed) {
    if (_state != TrajectorySimulatedBulletState::None) return false;
    direction = UnitOrZero(direction);
    SceneObject& arrow = Transform();
    // Detached first, so that the shooter's later movement doesn't carry the arrow along and the
    // local scale of 1 is its full scale.
    arrow.SetParent(nullptr);
    arrow.SetPosition(position);
    LookAlong(arrow, direction);
    arrow.SetLocalScale(Vec3(1));
    _velocity = direction * launchSpeed;
    _state = TrajectorySimulatedBulletState::Fly;
    // Switched off for the flight, so the casts can't strike the arrow's own colliders.
    EnableColliders(false);
    _currentFlightTime = 0;
    return true;
}

std::optional<Vec3> TrajectorySimulatedBullet::Advance(float maxTime) {
    const float deltaTime = Time::DeltaTime();
    _currentFlightTime += deltaTime;
    // The time is checked before the move: with a maxTime of 1 and frames of 0.4 s, the arrow
    // moves at 0.4 and 0.8 and is put back at 1.2.
    if (_currentFlightTime > maxTime) {
        _state = TrajectorySimulatedBulletState::Return;
        ResetToOrigin();
        // Back on its origin: this step ends here, and nothing on the way to it counts.
        return std::nullopt;
    }
    SceneObject& arrow = Transform();
    const Vec3 from = arrow.Position();
    // The speed first, then the place: it falls the way a thrown thing does.
    _velocity += Physics::Gravity() * deltaTime;
    arrow.SetPosition(from + _velocity * deltaTime);
    LookAlong(arrow, UnitOrZero(_velocity));
    return from;
}

bool TrajectorySimulatedBullet::Stick(const RaycastHit& hit, std::span<const Ref<Collider>> ignoreColliders) {
    // An ignored collider leaves the state at Fly, so the next frame goes on from the end of this
    // step.
    if (std::ranges::find(ignoreColliders, hit.collider) != ignoreColliders.end()) return false;
    _raycastHit = hit;
    Log::Info("Hit: {}", hit.collider->Owner().Name());
    // Advance has already moved the arrow to the end of the step, so it is brought back to the
    // point of contact.
    Transform().SetPosition(hit.point);
    EnableColliders(true);
    _state = TrajectorySimulatedBulletState::Hit;
    return true;
}

bool TrajectorySimulatedBullet::SimulateTrajectory(float maxTime, LayerMask hitMask,
                                                   std::span<const Ref<Collider>> ignoreColliders) {
    if (_state != TrajectorySimulatedBulletState::Fly) return false;
    const std::optional<Vec3> from = Advance(maxTime);
    if (!from) return false;
    // Casting over the whole step keeps a fast arrow from skipping thin things: at 30 m/s, a 0.02
    // s frame is searched over 0.6 m.
    const Vec3 step = Transform().Position() - *from;
    const std::optional<RaycastHit> hit =
        Physics::Raycast({*from, UnitOrZero(step)}, Length(step), {hitMask, Triggers::Ignore});
    return hit && hit->collider && Stick(*hit, ignoreColliders);
}

bool TrajectorySimulatedBullet::SimulateTrajectoryCapsuled(float maxTime, LayerMask hitMask,
                                                           std::span<const Ref<Collider>> ignoreColliders) {
    if (_state != TrajectorySimulatedBulletState::Fly) return false;
    const std::optional<Vec3> from = Advance(maxTime);
    if (!from) return false;
    const Vec3 step = Transform().Position() - *from;
    const std::optional<RaycastHit> hit =
        Physics::SphereCast({*from, UnitOrZero(step)}, capsuleCastRadius, Length(step), {hitMask, Triggers::Ignore});
    if (!hit || !hit->collider) return false;
    _attachedRigidbody = hit->GetRigidBody();
    return Stick(*hit, ignoreColliders);
}

void TrajectorySimulatedBullet::ResetToOrigin() {
    SceneObject& arrow = Transform();
    // The parent comes first, because the local values below are measured from it.
    arrow.SetParent(_origin.Get());
    arrow.SetLocalPosition({});
    arrow.SetLocalRotation(IdentityRotation);
    arrow.SetLocalScale(Vec3(1));
    _currentFlightTime = 0;
    EnableColliders(true);
    // None is set before the event is raised, so a listener finds the arrow at rest and Launch
    // would accept it.
    _state = TrajectorySimulatedBulletState::None;
    OnReturnToOrigin();
}

}  // namespace fernwick
