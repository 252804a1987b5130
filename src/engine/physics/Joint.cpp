/*
 * Keeps one constraint in step with a joint's settings and its two bodies. Enabling registers the
 * joint with both bodies, takes the rest pose where needed and requests a sync. `Sync` then
 * removes the constraint, merely aims it anew, or sets it up in full, with `Loosen` and `Aim`
 * supplied by the joint types. Once a finite break limit is in force, each step's load is compared
 * with it.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

AngleRange AngleRange::FromData(const Data& data) {
    // A lone 30 means from -30 to 30.
    if (data.IsNumber()) return {-data.As<float>(), data.As<float>()};
    const auto [low, high] = data.As<std::array<float, 2>>();
    if (low > high) data.Fail("the low limit lies above the high one");
    return {low, high};
}

void Joint::Describe(Schema<Joint>& schema) {
    schema.ExecutionOrder(OrderOf(Role::Joint))
        .Field("connectedBody", &Joint::_connectedBody)
        .Field("anchor", &Joint::_anchor)
        .Field("connectedAnchor", &Joint::_connectedAnchor)
        .Field("axis", &Joint::_axis)
        .Field("secondaryAxis", &Joint::_secondaryAxis)
        .Field("enableCollision", &Joint::_enableCollision)
        .Field("breakForce", &Joint::_breakForce)
        .Field("breakTorque", &Joint::_breakTorque);
}

// The constraint is made once and kept while the joint exists; disabling only takes it out of the
// simulation.
Joint::Joint() : PhysicsComponent(Role::Joint), _constraint(physics::Slab<physics::Constraint>::Make()) {}

Joint::~Joint() = default;

void Joint::OnEnable() {
    _body = GetComponent<PhysicsBody>();
    if (!_body) return Log::Error("The joint on {} has no body beside it", Owner().Path());
    Register(_body);
    Register(_connectedBody);
    // A ragdoll keeps its rest pose through the pool; a thing pinned to the world is pinned where it turns up.
    if (!_restRotation || IsTiedToWorld()) TakeRestPose();
    // Needed even when the old rest pose is kept, since `MatchAnchor` does not run then.
    RequestSync();
}

void Joint::OnDisable() { Simulation().Remove(*_constraint); }

void Joint::Register(PhysicsBody* body) {
    if (!body) return;
    // Drops this joint before adding it, so enabling it again does not list it twice, and clears
    // out dead references on the way.
    std::erase_if(body->_joints, [this](const Ref<Joint>& joint) { return !joint || joint == this; });
    body->_joints.push_back(this);
}

void Joint::Connect(PhysicsBody* body) {
    if (body ? _connectedBody == body : IsTiedToWorld()) return;
    if (_connectedBody) std::erase(_connectedBody->_joints, this);
    _connectedBody = body;
    Register(body);
    // The old pose was relative to another body. If the joint is not active now, the empty value
    // makes `OnEnable` take a new one.
    _restRotation.reset();
    if (IsActiveAndEnabled() && _body) TakeRestPose();
}

void Joint::TakeRestPose() {
    // This body's rotation as seen from the connected one: at 120 and 90 degrees about the same
    // axis, the rest is 30.
    _restRotation = Inverse(_connectedBody ? _connectedBody->Rotation() : IdentityRotation) * _body->Rotation();
    MatchAnchor();
}

void Joint::MatchAnchor() {
    if (!_body) return;
    _matchedAnchor = _body->GetPose().TransformPoint(_anchor * Owner().WorldScale());
    if (_connectedBody) {
        // Stored without the connected body's scale, which `Sync` multiplies in again. An anchor 4
        // metres along X on a body of scale 4 is kept as 1.
        _matchedAnchor = SafeDivide(_connectedBody->GetPose().InverseTransformPoint(_matchedAnchor),
                                    _connectedBody->Owner().WorldScale());
    }
    RequestSync();
}

void Joint::SetAnchor(Vec3 anchor) {
    if (anchor == _anchor || !Accept(anchor, "anchor")) return;
    _anchor = anchor;
    MatchAnchor();
}

void Joint::SetConnectedAnchor(Vec3 anchor) {
    if (Accept(anchor, "anchor")) Change(_connectedAnchor, anchor, "anchor");
}

void Joint::ResetConnectedAnchor() {
    // Does nothing unless an anchor had been set; otherwise the match is made anew from where the
    // bodies are now.
    if (std::exchange(_connectedAnchor, std::nullopt)) MatchAnchor();
}

void Joint::Sync() {
    const auto isPresent = [](const PhysicsBody* body) {
        return body && body->IsInWorld() && body->Owner().IsActive();
    };
    const bool holds = IsActiveAndEnabled() && _restRotation && isPresent(_body) &&
                       (IsTiedToWorld() || (isPresent(_connectedBody) && _connectedBody != _body));
    const bool changed = TakeChangedSettings();
    if (!holds) return Simulation().Remove(*_constraint);
    // A constraint outside the world takes the full path below even if no setting changed. Here
    // the copy keeps its frames and limits, and only `Aim` touches it.
    if (!changed && _constraint->inWorld) {
        physics::ConstraintSettings settings = _constraint->settings;
        Aim(settings);
        return Simulation().Configure(*_constraint, settings);
    }

    // X follows the axis and Y the part of the secondary axis at right angles to it: (1, 0, 0)
    // with (1, 1, 0) gives Y as (0, 1, 0). Parallel axes span no plane, so a perpendicular is
    // picked instead.
    const Vec3 forward = IsZero(Cross(_axis, _secondaryAxis)) ? Perpendicular(_axis) : Cross(_axis, _secondaryAxis);
    const Quat axes = LookRotation(forward, Cross(forward, _axis));
    const Vec3 connectedScale = _connectedBody ? _connectedBody->Owner().WorldScale() : Vector::One;
    // The rest rotation in the second frame makes both frames line up in the rest pose, so that
    // angles count from there.
    physics::ConstraintSettings settings{{_anchor * Owner().WorldScale(), axes},
                                         {ConnectedAnchor() * connectedScale, *_restRotation * axes}};
    if (!Accept(settings.frame * settings.baseFrame, "scale")) return;
    // The settings hold every axis until this frees some; a fixed joint leaves them as they are.
    Loosen(settings);
    Simulation().Configure(*_constraint, settings);
    Simulation().Connect(*_constraint, _body->Simulated(), _connectedBody ? &_connectedBody->Simulated() : nullptr,
                         _enableCollision);

    // The flag keeps later syncs from subscribing a second time.
    if (Min(_breakForce, _breakTorque) < Infinity && !std::exchange(_watchesLoad, true)) {
        GetSystem<PhysicsSystem>().OnStepped.Add(this, &Joint::BreakIfOverloaded);
    }
}

void Joint::BreakIfOverloaded() {
    const float force = Length(CurrentForce());
    // A load exactly at the limit still holds.
    if (!_constraint->inWorld || (force <= _breakForce && Length(CurrentTorque()) <= _breakTorque)) return;
    SetEnabled(false);
    Destroy();
    // Comes last, with the force read before the joint was disabled, so listeners hear of a joint
    // that is already off.
    OnBreak(force);
}

const physics::Constraint* Joint::Simulated() const {
    // Pending changes go in first, so that callers do not read a constraint that is out of date.
    SyncAll();
    return _constraint->inWorld ? _constraint.get() : nullptr;
}

Vec3 Joint::CurrentForce() const { return _constraint->force; }

Vec3 Joint::CurrentTorque() const { return _constraint->torque; }

}  // namespace engine
