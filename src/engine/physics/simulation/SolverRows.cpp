#include "engine/physics/simulation/SolverRows.h"

#include <cmath>
#include <cstring>

#include "engine/base/Math.h"

namespace engine::physics {
namespace {

using Lanes = SolverRows::Lanes;

Lanes ToLanes(const btVector3& v) { return Lanes{v.x(), v.y(), v.z(), 0}; }

/// A direction with the number that shares its lanes.
void Put(float (&direction)[3], const btVector3& v) {
    direction[0] = v.x();
    direction[1] = v.y();
    direction[2] = v.z();
}
Lanes Read(const float (&direction)[3]) {
    Lanes lanes;
    std::memcpy(&lanes, direction, sizeof lanes);
    return lanes;
}
btVector3 ToVector(Lanes lanes) { return {lanes[0], lanes[1], lanes[2]}; }

}  // namespace

void SolverRows::MakeRoom(int rows, int bodies) {
    _rows.reserve(static_cast<size_t>(rows));
    _savedImpulses.reserve(static_cast<size_t>(rows));
    _speeds.reserve(static_cast<size_t>(bodies));
    _savedSpeeds.reserve(static_cast<size_t>(bodies));
}

void SolverRows::Clear() {
    _jointCount = 0;
    _contactCount = 0;
}

namespace {

// Bullet scales the impulse's push by the linear factor after the impulse, and its spin by the angular factor before:
// with factors of 0 and 1 either order gives the same.
Lanes Push(const btSolverBody& body, const btVector3& normal) {
    return body.m_originalBody ? ToLanes(normal * body.m_invMass * body.m_linearFactor) : Lanes{};
}
Lanes Spin(const btSolverBody& body, const btVector3& component) {
    return body.m_originalBody ? ToLanes(component * body.m_angularFactor) : Lanes{};
}

}  // namespace

void SolverRows::Load(const btAlignedObjectArray<btSolverBody>& bodies, const btConstraintArray& contacts,
                      const btConstraintArray& friction) {
    _speeds.resize(static_cast<size_t>(bodies.size()));
    for (int i = 0; i < bodies.size(); ++i)
        _speeds[static_cast<size_t>(i)] = {ToLanes(bodies[i].m_deltaLinearVelocity),
                                           ToLanes(bodies[i].m_deltaAngularVelocity)};

    for (int i = 0; i < _jointCount; ++i) {
        Row& row = _rows[static_cast<size_t>(i)];
        const btSolverBody& first = bodies[row.first];
        const btSolverBody& second = bodies[row.second];
        row.push = Push(first, ToVector(Read(row.normal)));
        row.spin = Spin(first, ToVector(row.spin));
        row.basePush = Push(second, ToVector(Read(row.baseNormal)));
        row.baseSpin = Spin(second, ToVector(row.baseSpin));
        row.friction = 0;
        row.toSpeed = 1. / row.inverseYield;
    }

    _contactCount = contacts.size();
    _rows.resize(static_cast<size_t>(_jointCount + 3 * _contactCount));
    auto row = _rows.begin() + _jointCount;
    const auto add = [&](const btSolverConstraint& source) {
        const btSolverBody& first = bodies[source.m_solverBodyIdA];
        const btSolverBody& second = bodies[source.m_solverBodyIdB];
        Row& target = *row++;
        Put(target.normal, source.m_contactNormal1);
        Put(target.turn, source.m_relpos1CrossNormal);
        Put(target.baseNormal, source.m_contactNormal2);
        Put(target.baseTurn, source.m_relpos2CrossNormal);
        target.rhs = source.m_rhs;
        target.cfm = source.m_cfm;
        target.inverseYield = source.m_jacDiagABInv;
        target.impulse = source.m_appliedImpulse;
        target.push = Push(first, source.m_contactNormal1);
        target.spin = Spin(first, source.m_angularComponentA);
        target.basePush = Push(second, source.m_contactNormal2);
        target.baseSpin = Spin(second, source.m_angularComponentB);
        target.lower = source.m_lowerLimit;
        target.upper = source.m_upperLimit;
        target.friction = source.m_friction;
        target.first = source.m_solverBodyIdA;
        target.second = source.m_solverBodyIdB;
        target.toSpeed = 1. / source.m_jacDiagABInv;
    };
    for (int i = 0; i < _contactCount; ++i) add(contacts[i]);
    for (int i = 0; i < _contactCount; ++i) {
        add(friction[contacts[i].m_frictionIndex]);
        add(friction[contacts[i].m_frictionIndex + 1]);
    }
    const size_t bearing = static_cast<size_t>(_jointCount + _contactCount);
    CountRuns(0, bearing);
    CountRuns(bearing, _rows.size());
}

// A joint's rows all hold the same two bodies, and so do a contact's points and their friction.
void SolverRows::CountRuns(size_t begin, size_t end) {
    for (size_t i = end; i-- > begin;) {
        Row& row = _rows[i];
        const Row* next = i + 1 < end ? &_rows[i + 1] : nullptr;
        const bool goesOn = next && row.first != row.second && next->first == row.first && next->second == row.second;
        row.run = goesOn ? next->run + 1 : 1;
    }
}

void SolverRows::Store(btAlignedObjectArray<btSolverBody>& bodies, btConstraintArray& contacts,
                       btConstraintArray& friction) const {
    for (int i = 0; i < bodies.size(); ++i) {
        bodies[i].m_deltaLinearVelocity = ToVector(_speeds[static_cast<size_t>(i)].linear);
        bodies[i].m_deltaAngularVelocity = ToVector(_speeds[static_cast<size_t>(i)].angular);
    }
    auto row = _rows.begin() + _jointCount;
    const auto give = [&](btSolverConstraint& target) {
        target.m_rhs = row->rhs;
        target.m_lowerLimit = row->lower;
        target.m_upperLimit = row->upper;
        target.m_appliedImpulse = row->impulse;
        ++row;
    };
    for (int i = 0; i < _contactCount; ++i) give(contacts[i]);
    for (int i = 0; i < _contactCount; ++i) {
        give(friction[contacts[i].m_frictionIndex]);
        give(friction[contacts[i].m_frictionIndex + 1]);
    }
}

[[gnu::always_inline]] inline double SolverRows::Solve(Row& row, Speeds& first, Speeds& second) {
    float delta = row.rhs - row.impulse * row.cfm;
    // The four dot products side by side, each summed in Bullet's order: the first two terms, then the third. Then
    // the first body's two, and the second's.
    const Lanes linear = Read(row.normal) * first.linear, angular = Read(row.turn) * first.angular;
    const Lanes baseLinear = Read(row.baseNormal) * second.linear, baseAngular = Read(row.baseTurn) * second.angular;
    const Lanes low = __builtin_shufflevector(linear, angular, 0, 4, 1, 5);
    const Lanes baseLow = __builtin_shufflevector(baseLinear, baseAngular, 0, 4, 1, 5);
    const Lanes high = __builtin_shufflevector(linear, angular, 2, 6, 3, 7);
    const Lanes baseHigh = __builtin_shufflevector(baseLinear, baseAngular, 2, 6, 3, 7);
    const Lanes dots =
        (__builtin_shufflevector(low, baseLow, 0, 1, 4, 5) + __builtin_shufflevector(low, baseLow, 2, 3, 6, 7)) +
        __builtin_shufflevector(high, baseHigh, 0, 1, 4, 5);
    const Lanes along = dots + __builtin_shufflevector(dots, dots, 1, 1, 3, 3);
    delta -= along[0] * row.inverseYield;
    delta -= along[2] * row.inverseYield;

    const float sum = row.impulse + delta;
    if (sum < row.lower) {
        delta = row.lower - row.impulse;
        row.impulse = row.lower;
    } else if (sum > row.upper) {
        delta = row.upper - row.impulse;
        row.impulse = row.upper;
    } else {
        row.impulse = sum;
    }
    first.linear += row.push * delta;
    first.angular += row.spin * delta;
    second.linear += row.basePush * delta;
    second.angular += row.baseSpin * delta;
    return delta * row.toSpeed;
}

template <class Each>
[[gnu::always_inline]] inline void SolverRows::SolveRun(size_t begin, Each each, double& greatestChange) {
    const Row& head = _rows[begin];
    Speeds& firstSpeeds = _speeds[static_cast<size_t>(head.first)];
    Speeds& secondSpeeds = _speeds[static_cast<size_t>(head.second)];
    if (head.first == head.second) {
        each(_rows[begin],
             [&](Row& row) { greatestChange = Max(greatestChange, std::abs(Solve(row, firstSpeeds, secondSpeeds))); });
        return;
    }
    // The same operations on the same numbers as with the speeds where they are kept.
    Speeds first = firstSpeeds, second = secondSpeeds;
    const auto solve = [&](Row& row) { greatestChange = Max(greatestChange, std::abs(Solve(row, first, second))); };
    for (Row *row = &_rows[begin], *end = row + head.run; row < end; ++row) each(*row, solve);
    firstSpeeds = first;
    secondSpeeds = second;
}

// The greatest change is kept as the changes come, before they are rounded to floats: rounding keeps their order, so
// rounding the greatest at the end gives what the greatest of them rounded would.
float SolverRows::Pass() {
    double greatestChange = 0;
    const size_t bearing = static_cast<size_t>(_jointCount + _contactCount);
    const auto always = [](Row& row, const auto& solve) { solve(row); };
    for (size_t i = 0; i < bearing; i += static_cast<size_t>(_rows[i].run)) SolveRun(i, always, greatestChange);
    // Bullet's own sweep skips the friction of a point that has lost its load, and would leave the old friction acting.
    const auto bounded = [&](Row& friction, const auto& solve) {
        const size_t point = static_cast<size_t>(&friction - &_rows[bearing]) / 2;
        const float load = _rows[static_cast<size_t>(_jointCount) + point].impulse;
        friction.upper = friction.friction * load;
        friction.lower = -friction.upper;
        if (friction.upper > 0 || friction.impulse != 0) solve(friction);
    };
    for (size_t i = bearing; i < _rows.size(); i += static_cast<size_t>(_rows[i].run))
        SolveRun(i, bounded, greatestChange);
    return static_cast<float>(greatestChange);
}

float SolverRows::PassOverContacts(std::span<const int> contacts) {
    double greatestChange = 0;
    for (const int i : contacts) {
        Row& row = Contact(i);
        const double change =
            Solve(row, _speeds[static_cast<size_t>(row.first)], _speeds[static_cast<size_t>(row.second)]);
        greatestChange = Max(greatestChange, std::abs(change));
    }
    return static_cast<float>(greatestChange);
}

void SolverRows::Save() {
    _savedImpulses.resize(_rows.size());
    for (size_t i = 0; i < _rows.size(); ++i) _savedImpulses[i] = _rows[i].impulse;
    _savedSpeeds = _speeds;
}

void SolverRows::Restore() {
    for (size_t i = 0; i < _rows.size(); ++i) _rows[i].impulse = _savedImpulses[i];
    _speeds = _savedSpeeds;
}

}  // namespace engine::physics
