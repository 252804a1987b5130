/*
 * Hangs a body on the nearest link above it by a joint, and turns limits, drives and positions
 * between metres or degrees and the solver's metres or radians. MatchAnchors fixes where the joint
 * sits on the parent, which sets position zero. Sync then writes settings and both bodies into the
 * shared _joint, or takes it out when no parent is in the world. Calls that read or set the
 * joint's position run SyncAll first, so that they see pending changes.
 */
#include "engine/physics/ArticulationBody.h"

#include "engine/physics/simulation/World.h"

namespace engine {
namespace {

/// `unit` turns the drive's metres or degrees into the joint's metres or radians.
physics::Freedom FreedomOf(const ArticulationDrive& drive, float unit) {
    constexpr float Unyielding = 1e6f;
    // Stiffness and damping stay unconverted, being per radian already; only limits and targets
    // take the unit, so 90 degrees becomes about 1.571.
    JointDrive spring{drive.stiffness, drive.damping, drive.forceLimit,
                      drive.driveType != ArticulationDriveType::Force};
    if (drive.driveType == ArticulationDriveType::Target)
        spring = {Unyielding, Unyielding * Time::FixedStep, drive.forceLimit, true};
    // With no stiffness the target position has no pull, and the damping alone drives the speed.
    if (drive.driveType == ArticulationDriveType::Velocity) spring = {0, Unyielding, drive.forceLimit, true};
    return {drive.lowerLimit * unit, drive.upperLimit * unit, spring, drive.target * unit, drive.targetVelocity * unit};
}

Pose Scaled(const Pose& anchor, const SceneObject& object) {
    return {anchor.position * object.WorldScale(), anchor.rotation};
}

}  // namespace

void ArticulationDrive::Describe(Schema<ArticulationDrive>& schema) {
    schema.Field("lowerLimit", &ArticulationDrive::lowerLimit)
        .Field("upperLimit", &ArticulationDrive::upperLimit)
        .Field("stiffness", &ArticulationDrive::stiffness)
        .Field("damping", &ArticulationDrive::damping)
        .Field("forceLimit", &ArticulationDrive::forceLimit)
        .Field("target", &ArticulationDrive::target)
        .Field("targetVelocity", &ArticulationDrive::targetVelocity)
        .Field("driveType", &ArticulationDrive::driveType);
}

void ArticulationBody::Describe(Schema<ArticulationBody>& schema) {
    schema.Extends<PhysicsBody>()
        .Field("immovable", &ArticulationBody::_immovable)
        .Field("jointType", &ArticulationBody::_jointType)
        .Field("axis", &ArticulationBody::_axis)
        .Field("anchor", &ArticulationBody::_anchor)
        .Field("xDrive", &ArticulationBody::_xDrive)
        .Field("yDrive", &ArticulationBody::_yDrive)
        .Field("zDrive", &ArticulationBody::_zDrive);
}

ArticulationBody::ArticulationBody() : _joint(physics::Slab<physics::Constraint>::Make()) {
    // Set once here, as Sync writes only the settings, the connection and the slack.
    _joint->restsOnlyWithin = true;
}

// The header only declares physics::Constraint, so the destructor, which gives up _joint, is made
// here where the type is complete.
ArticulationBody::~ArticulationBody() = default;

void ArticulationBody::Awake() {
    PhysicsBody::Awake();
    MatchAnchors();
}

void ArticulationBody::OnEnable() {
    PhysicsBody::OnEnable();
    // The exchange empties the store, so a kept velocity is given back once and not again at a
    // later enabling.
    if (!IsZero(_keptVelocity)) SetVelocity(std::exchange(_keptVelocity, {}));
    if (!IsZero(_keptAngularVelocity)) SetAngularVelocity(std::exchange(_keptAngularVelocity, {}));
    RequestSync();
}

void ArticulationBody::OnDisable() {
    // One that goes back to its pool starts afresh.
    const bool keeps = Owner().IsActive() && Simulated().IsDynamic();
    // Read before the base class disables the body. A link that was not dynamic stores zero, which
    // OnEnable then skips.
    _keptVelocity = keeps ? Velocity() : Vec3();
    _keptAngularVelocity = keeps ? AngularVelocity() : Vec3();
    PhysicsBody::OnDisable();
    RequestSync();
}

void ArticulationBody::OnTransformChanged(TransformChange change) {
    PhysicsBody::OnTransformChanged(change);
    if (change.reparented) RequestSync();
}

Ref<ArticulationBody> ArticulationBody::ParentLink() const {
    const SceneObject* parent = Owner().Parent();
    // The search starts at the parent object, or the link would find itself. Inactive links count,
    // so switching a parent off does not hand its children to a link further up.
    return parent ? parent->GetComponentInParent<ArticulationBody>(Inactive::Include) : nullptr;
}

void ArticulationBody::MatchAnchors() {
    _parent = ParentLink();
    if (_parent) {
        // Worked out from local poses, which still mean something while the whole thing is scaled to nothing.
        _parentAnchor = _anchor;
        // Climbs from the link to just below the parent's object, so the result is in the parent's
        // own unscaled space. An anchor at (0.5, 0, 0) on an unturned link with scale 2 and local
        // position (0, 1, 0) comes out at (1, 1, 0).
        for (const SceneObject* object = &Owner(); object != &_parent->Owner(); object = object->Parent()) {
            _parentAnchor =
                object->LocalPose() * Pose{_parentAnchor.position * object->LocalScale(), _parentAnchor.rotation};
        }
    }
    RequestSync();
}

void ArticulationBody::Sync() {
    PhysicsBody::Sync();
    if (!IsInWorld()) return;
    // Only a different parent link moves position zero; a changed pose alone must not, or the
    // joint would lose its reading.
    if (ParentLink().Get() != _parent.Get()) MatchAnchors();
    if (!_parent || !_parent->IsInWorld()) return Simulation().Remove(*_joint);

    const physics::ConstraintSettings settings = JointSettings();
    // On refusal the joint keeps its earlier settings and connection.
    if (!Accept(settings.frame * settings.baseFrame, "scale")) return;
    Simulation().Configure(*_joint, settings);
    Simulation().Connect(*_joint, Simulated(), &_parent->Simulated(), false);
    // A frozen link rides on its parent, and must not hold it in turn.
    _joint->isSlack = !Simulated().IsDynamic();
}

physics::ConstraintSettings ArticulationBody::JointSettings() const {
    // Both anchors are kept unscaled and take the world scale here, each from its own object, so a
    // later change of scale needs no new matching.
    physics::ConstraintSettings settings{Scaled(_anchor, Owner()), Scaled(_parentAnchor, _parent->Owner())};
    for (const Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
        const int index = static_cast<int>(axis);
        // A hinge about Y reads only _yDrive, while a spherical link takes all three drives, one
        // for each axis. A fixed link sets no freedom at all.
        const bool turns = _jointType == ArticulationJointType::Spherical ||
                           (_jointType == ArticulationJointType::Revolute && axis == _axis);
        if (turns) settings.angular[index] = FreedomOf(Drive(axis), DegToRad);
        if (_jointType == ArticulationJointType::Prismatic && axis == _axis)
            settings.linear[index] = FreedomOf(Drive(axis), 1);
    }
    return settings;
}

void ArticulationBody::SetImmovable(bool immovable) {
    if (std::exchange(_immovable, immovable) != immovable) ApplyFilter();
}

void ArticulationBody::SetJoint(ArticulationJointType type, Axis axis) {
    Change(_jointType, type, "joint");
    Change(_axis, axis, "axis");
}

void ArticulationBody::SetAnchor(const Pose& anchor) {
    if (!Accept(anchor, "anchor")) return;
    _anchor = {anchor.position, Normalized(anchor.rotation)};
    // Matching again measures the parent's side from where the link stands now, which is what
    // makes this pose zero.
    MatchAnchors();
}

const ArticulationDrive& ArticulationBody::Drive(Axis axis) const {
    return axis == Axis::X ? _xDrive : axis == Axis::Y ? _yDrive : _zDrive;
}

void ArticulationBody::SetDrive(Axis axis, const ArticulationDrive& drive) {
    // The limits may be infinite outwards but not inwards, and these comparisons also fail for
    // NaN, so they turn it away without a check of its own.
    const bool sound = IsFinite(JointDrive{drive.stiffness, drive.damping, drive.forceLimit}) &&
                       IsFinite(Vec2(drive.target, drive.targetVelocity)) && drive.lowerLimit < Infinity &&
                       drive.upperLimit > -Infinity;
    if (sound || Refuse("drive"))
        Change(axis == Axis::X ? _xDrive : axis == Axis::Y ? _yDrive : _zDrive, drive, "drive");
}

int ArticulationBody::DofCount() const {
    // A root has no joint to move in, whatever its type says.
    if (IsRoot() || _jointType == ArticulationJointType::Fixed) return 0;
    return _jointType == ArticulationJointType::Spherical ? 3 : 1;
}

// Packs the moving axis into the first component: a hinge about Y at 0.5236 radians gives (30, 0,
// 0).
Vec3 ArticulationBody::ByDof(Vec3 linear, Vec3 angular) const {
    switch (_jointType) {
        case ArticulationJointType::Prismatic: return {linear[static_cast<int>(_axis)], 0, 0};
        case ArticulationJointType::Revolute: return {angular[static_cast<int>(_axis)] * RadToDeg, 0, 0};
        case ArticulationJointType::Spherical: return angular * RadToDeg;
        case ArticulationJointType::Fixed: break;
    }
    return {};
}

Vec3 ArticulationBody::JointPosition() const {
    SyncAll();
    if (!_joint->inWorld) return {};
    const auto [linear, angular] = _joint->Positions();
    return ByDof(linear, angular);
}

Vec3 ArticulationBody::JointVelocity() const {
    SyncAll();
    if (!_joint->inWorld) return {};
    const auto [linear, angular] = _joint->Speeds();
    return ByDof(linear, angular);
}

void ArticulationBody::SetJointPosition(Vec3 position) {
    SyncAll();
    // Sync leaves a joint in the world only with a parent link, so _parent can be followed below.
    if (!Accept(position, "position") || !_joint->inWorld) return;

    // The reverse of ByDof: the diagonal matrix's column puts the value on the joint's axis, so 30
    // about Y becomes (0, 30, 0).
    const Vec3 alongAxis = Mat3(position[0])[static_cast<int>(_axis)];
    physics::Constraint::Coordinates coordinates;
    if (_jointType == ArticulationJointType::Prismatic) coordinates.linear = alongAxis;
    if (_jointType == ArticulationJointType::Revolute) coordinates.angular = alongAxis * DegToRad;
    if (_jointType == ArticulationJointType::Spherical) coordinates.angular = position * DegToRad;
    // Read from the left: the joint's frame on the parent, then the wanted displacement, which
    // gives the anchor's place in the world; the inverse steps back from the anchor to the link's
    // origin.
    Teleport(_joint->WorldBaseFrame() * _joint->PoseAt(coordinates) * Inverse(_joint->settings.frame));

    // At rest means moving with the parent, so the link takes the parent's speed at its centre of
    // mass, asked for after the teleport has moved it.
    SetVelocity(_parent->PointVelocity(WorldCenterOfMass()));
    SetAngularVelocity(_parent->AngularVelocity());
    // Otherwise a disabled link would get its old speed back when enabled.
    _keptVelocity = _keptAngularVelocity = {};
}

}  // namespace engine
