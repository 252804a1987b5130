#include <cstring>

#include "engine/physics/geometry/BulletMath.h"
#include "engine/physics/simulation/IslandSolver.h"

// Our joints go straight into Bullet's pool of rows. Its own way in cannot start a row from the last step's impulse,
// without which a chain stretches under load, and leaves softness out of a row's diagonal, so that weak springs
// diverge.
namespace engine::physics {
namespace {

constexpr float StretchMending = 0.5f;  ///< The share of a joint's error that is undone each step.
constexpr float MaxMendingSpeed = 10;   ///< Metres or radians per second.
constexpr float BearingRoom = 0.005f;   ///< Metres or radians. A loaded limit this near has been reached.
constexpr float Immovable = 1e-7f;      ///< A row that yields less than this to a unit impulse cannot move anything.

using Kind = ConstraintRow::Kind;
using Lanes = SolverRows::Lanes;

// Bullet's vectors hold four floats, the last unused; worked on in one register, each lane takes the same operations
// as Bullet's own operators would.
Lanes Lanes4(const btVector3& v) {
    Lanes lanes;
    std::memcpy(&lanes, v.m_floats, sizeof lanes);
    return lanes;
}
void Put(btVector3& v, Lanes lanes) { std::memcpy(v.m_floats, &lanes, sizeof lanes); }
float Dot(Lanes a, Lanes b) {
    const Lanes product = a * b;
    return product[0] + product[1] + product[2];
}

/// As `btSolverBody::internalApplyImpulse`.
void Apply(btSolverBody& body, Lanes linear, Lanes angular, float impulse) {
    if (!body.m_originalBody) return;
    Put(body.m_deltaLinearVelocity,
        Lanes4(body.m_deltaLinearVelocity) + linear * Lanes4(body.m_invMass) * impulse * Lanes4(body.m_linearFactor));
    Put(body.m_deltaAngularVelocity,
        Lanes4(body.m_deltaAngularVelocity) + angular * (impulse * Lanes4(body.m_angularFactor)));
}

}  // namespace

void IslandSolver::convertJoints(btTypedConstraint**, int, const btContactSolverInfo&) {
    for (Constraint* constraint : _island->constraints) AddJointRows(*constraint);
}

void IslandSolver::AddJointRows(Constraint& constraint) {
    _scratchRows.clear();
    _levers.push_back(constraint.BuildRows(_info.m_timeStep, _scratchRows));

    btRigidBody& body = StandIn(constraint.body);
    btRigidBody& base = StandIn(constraint.base);
    const int bodyId = getOrInitSolverBody(body, _info.m_timeStep);
    const int baseId = getOrInitSolverBody(base, _info.m_timeStep);

    const int firstRow = static_cast<int>(_jointRows.size());
    int lockCount = 0;
    for (const ConstraintRow& source : _scratchRows) {
        const int index = static_cast<int>(_jointRows.size());
        _jointRows.push_back({source, &constraint, firstRow, lockCount});

        btSolverConstraint& row = m_tmpSolverNonContactConstraintPool.expandNonInitializing();
        row.m_solverBodyIdA = bodyId;
        row.m_solverBodyIdB = baseId;
        row.m_contactNormal1 = ToBullet(source.linear);
        row.m_contactNormal2 = ToBullet(-source.linear);
        row.m_relpos1CrossNormal = ToBullet(source.angular);
        row.m_relpos2CrossNormal = ToBullet(-source.baseAngular);
        row.m_angularComponentA = body.getInvInertiaTensorWorld() * row.m_relpos1CrossNormal;
        row.m_angularComponentB = base.getInvInertiaTensorWorld() * row.m_relpos2CrossNormal;
        row.m_appliedImpulse = 0;

        DecoupleFromLocks(index);
        AimJointRow(index);
        if (source.kind == Kind::Lock) ++lockCount;
    }
}

inline float IslandSolver::Coupling(const btSolverConstraint& a, const btSolverConstraint& b) const {
    const Lanes inverseMass = Lanes4(m_tmpSolverBodyPool[a.m_solverBodyIdA].m_invMass) +
                              Lanes4(m_tmpSolverBodyPool[a.m_solverBodyIdB].m_invMass);
    return Dot(Lanes4(a.m_contactNormal1), Lanes4(b.m_contactNormal1) * inverseMass) +
           Dot(Lanes4(a.m_relpos1CrossNormal), Lanes4(b.m_angularComponentA)) +
           Dot(Lanes4(a.m_relpos2CrossNormal), Lanes4(b.m_angularComponentB));
}

// Subtracting the joint's locks from a row changes no answer, but the row no longer disturbs them. A drive then feels
// the inertia about the pivot, and one sweep solves the whole joint where a long lever would need hundreds.
void IslandSolver::DecoupleFromLocks(int index) {
    btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[index];
    JointRow& joint = _jointRows[index];
    for (int i = 0; i < joint.lockCount; ++i) {
        const btSolverConstraint& lock = m_tmpSolverNonContactConstraintPool[joint.firstRow + i];
        const float share = Coupling(row, lock) * lock.m_jacDiagABInv;
        const auto takeOut = [share](btVector3& part, const btVector3& lockPart) {
            Put(part, Lanes4(part) - Lanes4(lockPart) * share);
        };
        takeOut(row.m_contactNormal1, lock.m_contactNormal1);
        takeOut(row.m_contactNormal2, lock.m_contactNormal2);
        takeOut(row.m_relpos1CrossNormal, lock.m_relpos1CrossNormal);
        takeOut(row.m_relpos2CrossNormal, lock.m_relpos2CrossNormal);
        takeOut(row.m_angularComponentA, lock.m_angularComponentA);
        takeOut(row.m_angularComponentB, lock.m_angularComponentB);
        joint.lockShares[i] = share;
        joint.aim.mending -= _jointRows[joint.firstRow + i].aim.mending * share;
    }
}

void IslandSolver::AimJointRow(int index) {
    btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[index];
    auto& [source, constraint, firstRow, lockCount, lockShares, aim] = _jointRows[index];
    const float deltaTime = _info.m_timeStep;
    const float yield = Coupling(row, row);

    float softness = 0;
    float wantedSpeed = 0;
    row.m_upperLimit = Infinity;
    if (source.spring.IsActive()) {
        // The backward Euler step of a damped spring, written as a row that gives way under its own impulse.
        const float stiffness = Max(source.spring.spring, 0) * deltaTime + Max(source.spring.damper, 0);
        softness = (source.spring.useAcceleration ? yield : 1) / (stiffness * deltaTime);
        wantedSpeed = source.targetSpeed * (Max(source.spring.damper, 0) / stiffness) -
                      source.error * (Max(source.spring.spring, 0) / stiffness);
        row.m_upperLimit = source.spring.maxForce * deltaTime;
    } else if (source.kind == Kind::Limit && source.error > (constraint->loads[source.slot] > 0 ? BearingRoom : 0)) {
        wantedSpeed = -source.error / deltaTime;
        aim.arrival = -wantedSpeed;
    } else {
        aim.mending -= Clamp(source.error * StretchMending / deltaTime, -MaxMendingSpeed, MaxMendingSpeed);
    }
    row.m_lowerLimit = source.kind == Kind::Limit ? 0 : -row.m_upperLimit;

    if (yield < Immovable || !IsFinite(softness)) {
        row.m_lowerLimit = row.m_upperLimit = row.m_rhs = row.m_cfm = 0;
        row.m_jacDiagABInv = Immovable;
        aim = {};
        return;
    }
    const btSolverBody& body = m_tmpSolverBodyPool[row.m_solverBodyIdA];
    const btSolverBody& base = m_tmpSolverBodyPool[row.m_solverBodyIdB];
    const float speed = row.m_contactNormal1.dot(body.m_linearVelocity - base.m_linearVelocity) +
                        row.m_relpos1CrossNormal.dot(body.m_angularVelocity) +
                        row.m_relpos2CrossNormal.dot(base.m_angularVelocity);
    row.m_jacDiagABInv = 1 / (yield + softness);
    row.m_cfm = softness * row.m_jacDiagABInv;
    row.m_rhs = (wantedSpeed - speed) * row.m_jacDiagABInv;

    // The stored impulse belongs to the row as it was, with its shares of the locks still in it.
    const float impulse = Clamp(constraint->loads[source.slot] * deltaTime, row.m_lowerLimit, row.m_upperLimit);
    ApplyImpulse(row, impulse);
    for (int i = 0; i < lockCount; ++i) {
        ApplyImpulse(m_tmpSolverNonContactConstraintPool[firstRow + i], impulse * lockShares[i]);
    }
}

void IslandSolver::ApplyImpulse(btSolverConstraint& row, float impulse) {
    // Nothing to start from, as for a limit that bore nothing in the last step. The impulse and the speeds start from
    // nought and only ever have something added, so adding a nought would leave them as they are to the bit.
    if (impulse == 0) return;
    btSolverBody& body = m_tmpSolverBodyPool[row.m_solverBodyIdA];
    btSolverBody& base = m_tmpSolverBodyPool[row.m_solverBodyIdB];
    row.m_appliedImpulse = row.m_appliedImpulse + impulse;
    Apply(body, Lanes4(row.m_contactNormal1), Lanes4(row.m_angularComponentA), impulse);
    Apply(base, Lanes4(row.m_contactNormal2), Lanes4(row.m_angularComponentB), impulse);
}

void IslandSolver::StoreJointImpulses() {
    for (Constraint* constraint : _island->constraints) {
        constraint->loads.fill(0);
        constraint->force = constraint->torque = {};
    }
    for (int index = static_cast<int>(_jointRows.size()) - 1; index >= 0; --index) {
        const JointRow& joint = _jointRows[index];
        const float impulse = m_tmpSolverNonContactConstraintPool[index].m_appliedImpulse;
        for (int i = 0; i < joint.lockCount; ++i) {
            m_tmpSolverNonContactConstraintPool[joint.firstRow + i].m_appliedImpulse -= impulse * joint.lockShares[i];
        }
        joint.constraint->loads[joint.row.slot] = impulse / _info.m_timeStep;
        joint.constraint->force += joint.row.linear * (impulse / _info.m_timeStep);
        if (joint.row.linear == Vector::Zero)
            joint.constraint->torque += joint.row.angular * (impulse / _info.m_timeStep);
    }
    for (size_t i = 0; i < _island->constraints.size(); ++i) {
        const Constraint* constraint = _island->constraints[i];
        // A slack joint bears nothing, and adds nothing.
        if (!_levers[i]) continue;
        const float pull = Length(constraint->force);
        if (IsDynamic(constraint->body)) constraint->body->jointTension += pull * _levers[i]->body;
        if (IsDynamic(constraint->base)) constraint->base->jointTension += pull * _levers[i]->base;
    }
}

}  // namespace engine::physics
