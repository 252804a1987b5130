/*
 * Keeps an object's transform and its simulated body in step, and passes settings, filters and
 * forces on to the simulation. Moves of the transform are only flagged in `OnTransformChanged`;
 * `Sync` later takes them up through `FollowTransform`, then applies changed settings and tells
 * the joints of a rescale. The other way round, `Show` writes a pose to the transform and records
 * it in `_shownPose`, against which later moves are measured. `_inWorld` is true from `Awake` to
 * `OnDestroy`, and getters such as `CenterOfMass` sync before they read.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

Vec3 FreeAxes(Axes frozen) { return {!frozen.x, !frozen.y, !frozen.z}; }

/// Re-parenting and rescaling pass a pose through a few matrices, which must not read as a move.
bool SameButForRounding(const Pose& a, const Pose& b) {
    // The vector part of the turn between the two is zero when they agree, also when one
    // quaternion is the other's negative.
    const Quat turn = a.rotation * Inverse(b.rotation);
    return Approximately(a.position, b.position) && IsZero(Vec3(turn.x, turn.y, turn.z));
}

bool ScalesWithMass(ForceMode mode) { return mode == ForceMode::Force || mode == ForceMode::Impulse; }

}  // namespace

Axes Axes::FromData(const Data& data) {
    const std::string& text = data.String();
    // "XZ" gives {true, false, true}. Order and repeats make no difference, but a small letter
    // fails.
    if (text.find_first_not_of("XYZ") != std::string::npos) data.Fail("expected some of the letters X, Y and Z");
    const auto has = [&](char axis) { return text.find(axis) != std::string::npos; };
    return {has('X'), has('Y'), has('Z')};
}

void PhysicsBody::Describe(Schema<PhysicsBody>& schema) {
    schema.ExecutionOrder(OrderOf(Role::Body))
        .Field("mass", &PhysicsBody::_mass)
        .Field("drag", &PhysicsBody::_drag)
        .Field("angularDrag", &PhysicsBody::_angularDrag)
        .Field("maxAngularSpeed", &PhysicsBody::_maxAngularSpeed)
        .Field("useGravity", &PhysicsBody::_useGravity)
        .Field("freezePosition", &PhysicsBody::_frozenPosition)
        .Field("freezeRotation", &PhysicsBody::_frozenRotation)
        .Field("centerOfMass", &PhysicsBody::_centerOfMass)
        .Field("inertiaTensor", &PhysicsBody::_inertiaTensor)
        .Field("inertiaTensorRotation", &PhysicsBody::_inertiaTensorRotation)
        .Field("detectCollisions", &PhysicsBody::_detectCollisions)
        .Field("includeLayers", &PhysicsBody::_includeLayers)
        .Field("excludeLayers", &PhysicsBody::_excludeLayers)
        .Field("kinematicContacts", &PhysicsBody::_kinematicContacts)
        .Field("queryOnly", &PhysicsBody::_queryOnly)
        .Field("sleepThreshold", &PhysicsBody::_sleepThreshold)
        .Field("solverIterations", &PhysicsBody::_solverIterations)
        .Field("continuous", &PhysicsBody::_continuous)
        .Field("interpolate", &PhysicsBody::_interpolate);
}

PhysicsBody::PhysicsBody() : PhysicsComponent(Role::Body), _body(physics::Slab<physics::Body>::Make()) {
    _body->owner = this;
    _body->filter.kinematic = true;
}

PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::Awake() {
    // Set first, because `ApplyFilter`, reached through `ApplySettings`, does nothing while it is
    // false.
    _inWorld = true;
    Owner().Watch(*this);
    if (Accept(Owner().WorldPose(), "pose")) _shownPose = Owner().WorldPose();
    Simulation().Teleport(*_body, _shownPose);
    ApplySettings();
    TellCollidersBelow();
}

// A body loaded switched off, as a pooled chair's pieces are, wakes only when it is first switched on, in the middle
// of the evening: what it fills then is made as it is loaded.
void PhysicsBody::Inject(Container&) {
    Owner().MakeRoomForWatcher();
    MakeRoomForColliders();
}

void PhysicsBody::OnEnable() {
    // Moves made while it was off are taken up first, as the teleport below reads the pose that
    // this may set.
    FollowTransform();
    Simulation().Teleport(*_body, _body->pose);
    ApplyFilter();
    TellJoints();
}

void PhysicsBody::OnDisable() {
    ApplyFilter();
    TellJoints();
}

void PhysicsBody::OnDestroy() {
    // Cleared before the rest, so that a late `Sync` or `ApplyFilter` leaves the removed body
    // alone and `GetPose` reads the transform.
    _inWorld = false;
    Owner().Unwatch(*this);
    Simulation().Remove(*_body);
    TellCollidersBelow();
    TellJoints();
}

void PhysicsBody::OnTransformChanged(TransformChange change) {
    PhysicsSystem& system = GetSystem<PhysicsSystem>();
    // Falling through would mark the parent's move as one to follow, and the next sync would
    // teleport this body along with it.
    if (system.IsWritingPoses() && _body->IsDynamic()) {
        // The simulation has moved a body above this one, which goes its own way.
        system.QueueWrite(*this);
        return;
    }
    _transformMoved = true;
    // Gathered with `|=` because several changes can arrive before one sync: a rescale followed by
    // a plain move must still ask for the full sync.
    _rescaled |= change.scaled || change.reparented;
    // The bones of every guest move all the time, and a move leaves the settings as they were.
    _rescaled ? RequestSync() : RequestSyncOfPose();
}

void PhysicsBody::Sync() {
    if (!_inWorld) return;
    FollowTransform();
    if (TakeChangedSettings()) ApplySettings();
    if (std::exchange(_rescaled, false)) TellJoints();
}

void PhysicsBody::FollowTransform() {
    if (!std::exchange(_transformMoved, false)) return;
    const Pose pose = Owner().WorldPose();
    // A refused pose is undone on the transform, which goes back to where the body is.
    if (!Accept(pose, "pose")) return Show(_body->pose);
    if (SameButForRounding(pose, _shownPose)) return;

    _shownPose = pose;
    _ledByTransform = true;
    // A dynamic body jumps to the new pose, while a kinematic one is led there. `_ledByTransform`
    // tells this from a `Move`, which clears it.
    _body->IsDynamic() ? Simulation().Teleport(*_body, pose) : Simulation().Lead(*_body, pose);
}

void PhysicsBody::ApplySettings() {
    const physics::BodySettings settings{.mass = _mass,
                                         .drag = _drag,
                                         .angularDrag = _angularDrag,
                                         .maxAngularSpeed = Max(_maxAngularSpeed, 0),
                                         .sleepThreshold = _sleepThreshold,
                                         .solverIterations = _solverIterations,
                                         .useGravity = _useGravity,
                                         .continuous = _continuous,
                                         .freeToMove = FreeAxes(_frozenPosition),
                                         .freeToTurn = FreeAxes(_frozenRotation),
                                         .centerOfMass = _centerOfMass,
                                         .inertia = _inertiaTensor,
                                         .inertiaRotation = _inertiaTensorRotation};
    Simulation().Configure(*_body, settings);
    ApplyFilter();
}

// The kinds must be compared before `SetFilter` replaces the simulation's: `_body->IsDynamic()` is
// still the old kind, `IsDynamic()` the wanted one. A pending transform move holds back the
// catch-up, which would overwrite it.
void PhysicsBody::ApplyFilter() {
    if (!_inWorld) return;
    // An interpolated transform lags behind, and no later step would let it catch up.
    if (_body->IsDynamic() && !IsDynamic() && !_transformMoved && _shownPose != _body->pose) Show(_body->pose);
    Simulation().SetFilter(*_body, {!IsDynamic(), _detectCollisions, _includeLayers.bits, _excludeLayers.bits,
                                    _kinematicContacts, _queryOnly});
}

void PhysicsBody::Show(const Pose& pose) {
    // Recorded so that `FollowTransform`, should it run after this write, finds the same pose and
    // takes it for no move.
    _shownPose = pose;
    Owner().SetWorldPose(pose, this);
}

void PhysicsBody::TellJoints() {
    // References to destroyed joints read as null and must go before the loop follows them.
    std::erase(_joints, nullptr);
    for (const Ref<Joint>& joint : _joints) joint->RequestSync();
}

void PhysicsBody::TellCollidersBelow() {
    for (const Ref<Collider>& collider : FoundInChildren<Collider>(*this, Inactive::Skip)) collider->ForgetBody();
}

void PhysicsBody::MakeRoomForColliders() {
    // Those switched off for now count too: a guest's bones' colliders come on only when he falls.
    const auto carried = std::ranges::count_if(
        FoundInChildren<Collider>(*this, Inactive::Include), [this](const Ref<Collider>& collider) {
            // A collider beneath another body further down belongs to that one. With 5 colliders
            // below, 2 of them under a child body, room is made for 3.
            return collider->GetComponentInParent<PhysicsBody>(Inactive::Include) == this;
        });
    _body->fixtures.reserve(static_cast<size_t>(carried));
}

Pose PhysicsBody::GetPose() const {
    if (_transformMoved) SyncAll();
    return _inWorld ? _body->pose : Owner().WorldPose();
}

Pose PhysicsBody::Destination() const {
    // Read first, because the sync inside it may change the goal.
    const Pose pose = GetPose();
    return _body->goal.value_or(pose);
}

void PhysicsBody::Teleport(const Pose& pose) {
    if (!Accept(pose, "pose")) return;
    // A move still pending is dropped, since the transform is about to be overwritten.
    _transformMoved = false;
    Show({pose.position, Normalized(pose.rotation)});
    if (_inWorld) Simulation().Teleport(*_body, _shownPose);
}

void PhysicsBody::Move(const Pose& pose) {
    // Out of the world or switched off, it jumps at once instead of being carried.
    if (!_inWorld || !Owner().IsActive()) return Teleport(pose);
    if (!Accept(pose, "pose")) return;
    _ledByTransform = false;
    Simulation().Carry(*_body, {pose.position, Normalized(pose.rotation)});
}

Vec3 PhysicsBody::Velocity() const { return Simulation().MotionOf(*_body).linear; }

Vec3 PhysicsBody::AngularVelocity() const { return Simulation().MotionOf(*_body).angular; }

Vec3 PhysicsBody::PointVelocity(Vec3 worldPoint) const {
    return Simulation().MotionOf(*_body).At(worldPoint - WorldCenterOfMass());
}

void PhysicsBody::SetVelocity(Vec3 velocity) {
    if (!Accept(velocity, "velocity") || !_body->IsDynamic()) return;
    _body->motion.linear = velocity;
    // Setting zero does not wake a sleeping body; setting anything else does.
    if (velocity != Vector::Zero) WakeUp();
}

void PhysicsBody::SetAngularVelocity(Vec3 angularVelocity) {
    if (!Accept(angularVelocity, "velocity") || !_body->IsDynamic()) return;
    _body->motion.angular = angularVelocity;
    if (angularVelocity != Vector::Zero) WakeUp();
}

void PhysicsBody::Stop() { _body->Stop(); }

void PhysicsBody::AddForce(Vec3 force, ForceMode mode) {
    if (!Accept(force, "force") || !_body->IsDynamic()) return;
    // A force of 10 on a mass of 2 adds 5; in the modes that ignore mass it adds 10. The mass
    // counts as at least `MinMass` here.
    Push({ScalesWithMass(mode) ? force / Max(_mass, physics::Body::MinMass) : force, {}}, mode);
}

void PhysicsBody::AddSteadyForce(Vec3 force, ForceMode mode) {
    if (!Accept(force, "force") || !_body->IsDynamic() || force == Vector::Zero) return;
    const bool lasting = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    Simulation().PushSteadily(*_body, {ScalesWithMass(mode) ? force / Max(_mass, physics::Body::MinMass) : force, {}},
                              lasting);
}

void PhysicsBody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (!Accept(force, "force") || !Accept(worldPoint, "point") || !_body->IsDynamic()) return;
    const Vec3 arm = worldPoint - WorldCenterOfMass();
    const float mass = _body->Mass().mass;
    // Turned into a true force, so that the arm yields a true torque. With mass 4, an acceleration
    // of 2 becomes a force of 8: divided by the mass again it is 2, while the spin is worked out
    // from the 8.
    if (!ScalesWithMass(mode)) force *= mass;
    Push({force / mass, _body->SpinFrom(Cross(arm, force))}, mode);
}

void PhysicsBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!Accept(torque, "torque") || !_body->IsDynamic()) return;
    SyncAll();
    Push({{}, ScalesWithMass(mode) ? _body->SpinFrom(torque) : torque}, mode);
}

void PhysicsBody::AddExplosionForce(float force, Vec3 center, float radius, float lift, ForceMode mode) {
    if (!Accept(Vec3(force, radius, lift), "force") || !Accept(center, "point")) return;
    const Vec3 centerOfMass = WorldCenterOfMass();
    // Starts from the centre of mass and takes a shape's surface point when that is closer. A
    // shape that the blast's centre lies in has no positive gap and is passed over.
    Vec3 nearest = centerOfMass;
    for (const physics::Fixture* fixture : _body->fixtures) {
        if (fixture->filter.trigger || fixture->geometry.isTriangles) continue;
        const physics::Separation separation = fixture->SeparationOf({physics::ConvexShape(), {center}});
        if (separation.gap > 0 && separation.gap < Distance(center, nearest)) nearest = separation.onSecond;
    }
    // Fades in a straight line: force 100 and radius 5 give 60 at 2 metres and nothing from 5 on.
    // A radius of 0 or less means no fading.
    const float strength = radius > 0 ? force * Clamp01(1 - Distance(center, nearest) / radius) : force;
    // Only the direction uses the lowered centre, so more lift tips the push upwards without
    // weakening it. It is straight up when the two points coincide.
    const Vec3 direction = physics::UnitOr(nearest - (center + Vector::Down * lift), Vector::Up);
    AddForceAtPosition(direction * strength, nearest, mode);
}

void PhysicsBody::Push(const physics::Motion& push, ForceMode mode) {
    // A push of nothing must not wake a sleeping body.
    if (push.linear == Vector::Zero && push.angular == Vector::Zero) return;
    // These two modes gather in `acceleration`, the rest in `velocityChange`.
    const bool lasting = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    (lasting ? _body->acceleration : _body->velocityChange) += push;
    WakeUp();
}

bool PhysicsBody::IsSleeping() const {
    SyncAll();
    return !_body->IsAwake();
}

void PhysicsBody::Sleep() {
    // Synced first, or the `Show` below could write over a transform move still pending.
    SyncAll();
    if (!_body->IsDynamic()) return;
    if (_shownPose != _body->pose) Show(_body->pose);
    Simulation().PutToSleep(*_body);
}

void PhysicsBody::WakeUp() { Simulation().Wake(_body.get()); }

int PhysicsBody::StepsSincePlaced() const {
    SyncAll();
    return Simulation().StepsSincePlaced(*_body);
}

Vec3 PhysicsBody::CenterOfMass() const {
    SyncAll();
    return _centerOfMass.value_or(_body->Mass().center);
}

void PhysicsBody::SetCenterOfMass(Vec3 center) {
    if (Accept(center, "centre of mass")) Change(_centerOfMass, center, "centre of mass");
}

Vec3 PhysicsBody::InertiaTensor() const {
    SyncAll();
    return _inertiaTensor.value_or(_body->Mass().inertia);
}

Quat PhysicsBody::InertiaTensorRotation() const {
    SyncAll();
    return _body->Mass().axes;
}

void PhysicsBody::SetInertiaTensor(Vec3 tensor, Quat rotation) {
    // The `Pose` serves merely as a pair, so that both values are checked before either changes.
    if (!Accept(Pose{tensor, rotation}, "tensor")) return;
    Change(_inertiaTensor, tensor, "tensor");
    Change(_inertiaTensorRotation, rotation, "tensor");
}

float PhysicsBody::SleepThreshold() const { return _sleepThreshold.value_or(Simulation().sleepThreshold); }

void PhysicsBody::SetSleepThreshold(float threshold) {
    if (Accept(threshold, "threshold")) Change(_sleepThreshold, threshold, "threshold");
}

}  // namespace engine
