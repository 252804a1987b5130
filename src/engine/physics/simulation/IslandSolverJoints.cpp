#include <cstring>

#include "engine/physics/geometry/BulletMath.h"
#include "engine/physics/simulation/IslandSolver.h"

// Our joints' rows are set up where the passes read them, beside Bullet's contacts. Its own way in cannot start a row
// from the last step's impulse, without which a chain stretches under load, and leaves softness out of a row's
// diagonal, so that weak springs diverge.
namespace engine::physics {
namespace {

constexpr float StretchMending = 0.5f;  ///< The share of a joint's error that is undone each step.
constexpr float MaxMendingSpeed = 10;   ///< Metres or radians per second.
constexpr float BearingRoom = 0.005f;   ///< Metres or radians. A loaded limit this near has been reached.
constexpr float Immovable = 1e-7f;      ///< A row that yields less than this to a unit impulse cannot move anything.

using Kind = ConstraintRow::Kind;
using Lanes = SolverRows::Lanes;

using Row = SolverRows::Row;

// Bullet's vectors hold four floats, the last unused; worked on in one register, each lane takes the same operations
// as Bullet's own operators would.
Lanes Lanes4(const btVector3& v) {
    Lanes lanes;
    std::memcpy(&lanes, v.m_floats, sizeof lanes);
    return lanes;
}
void Put(btVector3& v, Lanes lanes) { std::memcpy(v.m_floats, &lanes, sizeof lanes); }
/// As `btVector3::dot`: the first two terms, then the third.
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

/// Row `b`'s lanes as a coupling with it weighs them, its pushes holding in their turn's lanes the inverse inertias
/// times its turns, as they do until `SolverRows::Load`. Lanes 0 and 2 of the one take the normal weighed by the
/// masses, 1 and 3 the turn's spin; in the other the same of the depth, and the base turn's spin in lane 3.
Lanes WeighedNear(const Row& b, Lanes inverseMass) {
    return __builtin_shufflevector(b.near * __builtin_shufflevector(inverseMass, inverseMass, 0, 0, 1, 1), b.push, 0, 5,
                                   2, 7);
}
Lanes WeighedDepth(const Row& b, Lanes inverseMass) {
    return __builtin_shufflevector(b.depth * __builtin_shufflevector(inverseMass, inverseMass, 2, 2, 2, 2), b.pushDepth,
                                   0, 5, 2, 7);
}

/// What a unit impulse along a row adds to the speed along a row of these directions, from the first row's weighed
/// lanes. Each of the three dot products is summed as Bullet sums one, the first two terms and then the third, the
/// three side by side, and then the three in turn.
[[gnu::always_inline]] inline float Coupling(Lanes near, Lanes baseNear, Lanes depth, Lanes weighedNear, Lanes basePush,
                                             Lanes weighedDepth) {
    const Lanes nearTerms = near * weighedNear;
    const Lanes baseTerms = baseNear * basePush;
    const Lanes depthTerms = depth * weighedDepth;
    // The normal's, the turn's and the base turn's.
    const Lanes firsts = __builtin_shufflevector(nearTerms, baseTerms, 0, 1, 5, 5);
    const Lanes seconds = __builtin_shufflevector(nearTerms, baseTerms, 2, 3, 7, 7);
    const Lanes thirds = __builtin_shufflevector(depthTerms, depthTerms, 0, 1, 3, 3);
    const Lanes dots = firsts + seconds + thirds;
    return dots[0] + dots[1] + dots[2];
}

}  // namespace

IslandSolver::JointEnds::JointEnds(btSolverBody& body, btSolverBody& base)
    : body(body),
      base(base),
      bodyTakes(body.m_originalBody),
      baseTakes(base.m_originalBody),
      inverseMass(Lanes4(body.m_invMass) + Lanes4(base.m_invMass)),
      bodyPush(Lanes4(body.m_invMass) * Lanes4(body.m_linearFactor)),
      basePush(Lanes4(base.m_invMass) * Lanes4(base.m_linearFactor)),
      closing(Lanes4(body.m_linearVelocity) - Lanes4(base.m_linearVelocity)),
      bodySpin(Lanes4(body.m_angularVelocity)),
      baseSpin(Lanes4(base.m_angularVelocity)),
      bodyLinear(Lanes4(body.m_deltaLinearVelocity)),
      bodyAngular(Lanes4(body.m_deltaAngularVelocity)),
      baseLinear(Lanes4(base.m_deltaLinearVelocity)),
      baseAngular(Lanes4(base.m_deltaAngularVelocity)) {}

void IslandSolver::JointEnds::Put() {
    engine::physics::Put(body.m_deltaLinearVelocity, bodyLinear);
    engine::physics::Put(body.m_deltaAngularVelocity, bodyAngular);
    engine::physics::Put(base.m_deltaLinearVelocity, baseLinear);
    engine::physics::Put(base.m_deltaAngularVelocity, baseAngular);
}

void IslandSolver::convertJoints(btTypedConstraint**, int, const btContactSolverInfo&) {
    for (Constraint* constraint : _island->constraints) AddJointRows(*constraint);
}

void IslandSolver::AddJointRows(Constraint& constraint) {
    // The joint adds its rows to the island's, in place.
    const int firstRow = static_cast<int>(_jointRows.size());
    _levers.push_back(constraint.BuildRows(_info.m_timeStep, _jointSources));
    const int endRow = static_cast<int>(_jointSources.size());

    btRigidBody& body = StandIn(constraint.body);
    btRigidBody& base = StandIn(constraint.base);
    const int bodyId = getOrInitSolverBody(body, _info.m_timeStep);
    const int baseId = getOrInitSolverBody(base, _info.m_timeStep);
    if (firstRow == endRow) return;

    JointEnds ends(m_tmpSolverBodyPool[bodyId], m_tmpSolverBodyPool[baseId]);
    int lockCount = 0;
    for (int index = firstRow; index < endRow; ++index) {
        const ConstraintRow& source = _jointSources[static_cast<size_t>(index)];
        _jointRows.push_back({&constraint, firstRow, lockCount});

        Row& row = _rows.AddJoint(bodyId, baseId);
        const btVector3 turn = ToBullet(source.angular);
        const btVector3 baseTurn = ToBullet(-source.baseAngular);
        row.SetDirections(ToBullet(source.linear), turn, ToBullet(-source.linear), baseTurn);
        row.SetTurns(body.getInvInertiaTensorWorld() * turn, base.getInvInertiaTensorWorld() * baseTurn);

        DecoupleFromLocks(index, ends);
        if (source.kind == Kind::Lock) {
            JointEnds::Lock& lock = ends.locks[static_cast<size_t>(lockCount)];
            lock.normal = row.Normal() * ends.bodyPush;
            lock.spin = row.Spin();
            lock.baseNormal = row.BaseNormal() * ends.basePush;
            lock.baseSpin = row.BaseSpin();
            lock.near = WeighedNear(row, ends.inverseMass);
            lock.depth = WeighedDepth(row, ends.inverseMass);
        }
        AimJointRow(index, ends);
        if (source.kind == Kind::Lock) ++lockCount;
    }
    // A row between a body and itself was started on the body's own speeds.
    if (bodyId != baseId) ends.Put();
}

// Subtracting the joint's locks from a row changes no answer, but the row no longer disturbs them. A drive then feels
// the inertia about the pivot, and one sweep solves the whole joint where a long lever would need hundreds. The row's
// lanes are held over all the locks before it.
void IslandSolver::DecoupleFromLocks(int index, const JointEnds& ends) {
    JointRow& joint = _jointRows[index];
    if (joint.lockCount == 0) return;
    Row& row = _rows.Joint(index);
    Lanes near = row.near, baseNear = row.baseNear, depth = row.depth;
    Lanes push = row.push, basePush = row.basePush, pushDepth = row.pushDepth;
    float mending = joint.aim.mending;
    for (int i = 0; i < joint.lockCount; ++i) {
        const Row& lock = _rows.Joint(joint.firstRow + i);
        const JointEnds::Lock& weighed = ends.locks[static_cast<size_t>(i)];
        const float share =
            Coupling(near, baseNear, depth, weighed.near, lock.basePush, weighed.depth) * lock.inverseYield;
        near -= lock.near * share;
        baseNear -= lock.baseNear * share;
        depth -= lock.depth * share;
        push -= lock.push * share;
        basePush -= lock.basePush * share;
        pushDepth -= lock.pushDepth * share;
        joint.lockShares[i] = share;
        mending -= _jointRows[joint.firstRow + i].aim.mending * share;
    }
    row.near = near;
    row.baseNear = baseNear;
    row.depth = depth;
    row.push = push;
    row.basePush = basePush;
    row.pushDepth = pushDepth;
    joint.aim.mending = mending;
}

void IslandSolver::AimJointRow(int index, JointEnds& ends) {
    Row& row = _rows.Joint(index);
    auto& [constraint, firstRow, lockCount, lockShares, aim] = _jointRows[index];
    const ConstraintRow& source = _jointSources[static_cast<size_t>(index)];
    const float deltaTime = _info.m_timeStep;
    const float load = constraint->loads[source.slot];
    const float yield = Coupling(row.near, row.baseNear, row.depth, WeighedNear(row, ends.inverseMass), row.basePush,
                                 WeighedDepth(row, ends.inverseMass));

    float softness = 0;
    float wantedSpeed = 0;
    row.upper = Infinity;
    if (source.spring.IsActive()) {
        // The backward Euler step of a damped spring, written as a row that gives way under its own impulse.
        const float stiffness = Max(source.spring.spring, 0) * deltaTime + Max(source.spring.damper, 0);
        softness = (source.spring.useAcceleration ? yield : 1) / (stiffness * deltaTime);
        wantedSpeed = source.targetSpeed * (Max(source.spring.damper, 0) / stiffness) -
                      source.error * (Max(source.spring.spring, 0) / stiffness);
        row.upper = source.spring.maxForce * deltaTime;
    } else if (source.kind == Kind::Limit && source.error > (load > 0 ? BearingRoom : 0)) {
        wantedSpeed = -source.error / deltaTime;
        aim.arrival = -wantedSpeed;
    } else {
        aim.mending -= Clamp(source.error * StretchMending / deltaTime, -MaxMendingSpeed, MaxMendingSpeed);
    }
    row.lower = source.kind == Kind::Limit ? 0 : -row.upper;

    if (yield < Immovable || !IsFinite(softness)) {
        row.lower = row.upper = row.rhs = row.cfm = 0;
        row.inverseYield = Immovable;
        aim = {};
        return;
    }
    const float speed =
        Dot(row.Normal(), ends.closing) + Dot(row.Turn(), ends.bodySpin) + Dot(row.BaseTurn(), ends.baseSpin);
    row.inverseYield = 1 / (yield + softness);
    row.cfm = softness * row.inverseYield;
    row.rhs = (wantedSpeed - speed) * row.inverseYield;

    // The stored impulse belongs to the row as it was, with its shares of the locks still in it.
    const float impulse = Clamp(load * deltaTime, row.lower, row.upper);
    StartFromLoad(index, impulse, ends);
}

// The row and the locks before it hold the same two bodies, whose speeds are kept at hand over all of the joint's rows,
// each impulse added in the order of `Apply` and to the same bits: a stand-in's linear factor is 0 or 1 on each axis,
// so that it may as well weigh the direction before the impulse as after, and its angular factor is 1.
void IslandSolver::StartFromLoad(int index, float impulse, JointEnds& ends) {
    Row& row = _rows.Joint(index);
    const JointRow& joint = _jointRows[index];
    // Nothing to start from, as for a limit that bore nothing in the last step. The impulse and the speeds start from
    // nought and only ever have something added, so adding a nought would leave them as they are to the bit.
    const auto add = [](Row& to, float amount) {
        if (amount == 0) return false;
        to.impulse = to.impulse + amount;
        return true;
    };
    if (&ends.body == &ends.base) {
        for (int i = -1; i < joint.lockCount; ++i) {
            Row& to = i < 0 ? row : _rows.Joint(joint.firstRow + i);
            const float amount = i < 0 ? impulse : impulse * joint.lockShares[i];
            if (!add(to, amount)) continue;
            Apply(ends.body, to.Normal(), to.Spin(), amount);
            Apply(ends.base, to.BaseNormal(), to.BaseSpin(), amount);
        }
        return;
    }
    const bool bodyTakes = ends.bodyTakes, baseTakes = ends.baseTakes;
    Lanes bodyLinear = ends.bodyLinear, bodyAngular = ends.bodyAngular;
    Lanes baseLinear = ends.baseLinear, baseAngular = ends.baseAngular;
    // The directions come weighed by the bodies' masses and free axes.
    const auto start = [&](float amount, Lanes normal, Lanes spin, Lanes baseNormal, Lanes baseSpin) {
        if (bodyTakes) {
            bodyLinear = bodyLinear + normal * amount;
            bodyAngular = bodyAngular + spin * amount;
        }
        if (baseTakes) {
            baseLinear = baseLinear + baseNormal * amount;
            baseAngular = baseAngular + baseSpin * amount;
        }
    };
    if (add(row, impulse)) {
        start(impulse, row.Normal() * ends.bodyPush, row.Spin(), row.BaseNormal() * ends.basePush, row.BaseSpin());
    }
    for (int i = 0; i < joint.lockCount; ++i) {
        const float amount = impulse * joint.lockShares[i];
        if (!add(_rows.Joint(joint.firstRow + i), amount)) continue;
        const JointEnds::Lock& lock = ends.locks[static_cast<size_t>(i)];
        start(amount, lock.normal, lock.spin, lock.baseNormal, lock.baseSpin);
    }
    ends.bodyLinear = bodyLinear;
    ends.bodyAngular = bodyAngular;
    ends.baseLinear = baseLinear;
    ends.baseAngular = baseAngular;
}

void IslandSolver::ApplyImpulse(btSolverConstraint& row, float impulse) {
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
    // Worked out once a row: the stores in between might otherwise be taken to change the step.
    const float deltaTime = _info.m_timeStep;
    for (int index = static_cast<int>(_jointRows.size()) - 1; index >= 0; --index) {
        const JointRow& joint = _jointRows[index];
        const ConstraintRow& source = _jointSources[static_cast<size_t>(index)];
        const float impulse = _rows.Joint(index).impulse;
        for (int i = 0; i < joint.lockCount; ++i)
            _rows.Joint(joint.firstRow + i).impulse -= impulse * joint.lockShares[i];
        const float load = impulse / deltaTime;
        joint.constraint->loads[source.slot] = load;
        joint.constraint->force += source.linear * load;
        if (source.linear == Vector::Zero) joint.constraint->torque += source.angular * load;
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
