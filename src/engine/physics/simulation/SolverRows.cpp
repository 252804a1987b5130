#include "engine/physics/simulation/SolverRows.h"

#include <cmath>
#include <cstring>

#include "engine/base/Math.h"

namespace engine::physics {
namespace {

using Lanes = SolverRows::Lanes;

Lanes ToLanes(const btVector3& v) { return Lanes{v.x(), v.y(), v.z(), 0}; }
/// With whatever its fourth lane holds, for what reads only the first three.
Lanes Whole(const btVector3& v) {
    Lanes lanes;
    std::memcpy(&lanes, v.m_floats, sizeof lanes);
    return lanes;
}

/// The x and y of two parts side by side, and their z.
Lanes Near(Lanes a, Lanes b) { return __builtin_shufflevector(a, b, 0, 4, 1, 5); }
Lanes Depth(Lanes a, Lanes b, Lanes c, Lanes d) {
    return __builtin_shufflevector(__builtin_shufflevector(a, b, 2, 6, 2, 6), __builtin_shufflevector(c, d, 2, 6, 2, 6),
                                   0, 1, 4, 5);
}

/// A vector's x and y each twice, for a row's `near` lanes; two vectors' z each twice, for its `depth` lanes.
Lanes Near(const btVector3& v) {
    const Lanes lanes = Whole(v);
    return __builtin_shufflevector(lanes, lanes, 0, 0, 1, 1);
}
Lanes Depth(const btVector3& a, const btVector3& b) { return __builtin_shufflevector(Whole(a), Whole(b), 2, 2, 6, 6); }
/// The pushes' lanes of the one, the turns' of the other.
Lanes Pick(Lanes pushes, Lanes turns) { return __builtin_shufflevector(pushes, turns, 0, 5, 2, 7); }

/// What a unit impulse along the row adds to its bodies' speeds, from its directions and from what it adds to their
/// turns before their angular factors, which its pushes hold in their turns' lanes until then. Lane by lane as Bullet
/// works it out: it scales the impulse's push by the linear factor after the impulse, and its spin by the angular
/// factor before, and with factors of 0 and 1 either order gives the same. The fixed body takes nothing.
void SetPushes(SolverRows::Row& row, const btSolverBody& first, const btSolverBody& second) {
    const Lanes push = row.near * Near(first.m_invMass) * Near(first.m_linearFactor);
    const Lanes basePush = row.baseNear * Near(second.m_invMass) * Near(second.m_linearFactor);
    // An angular factor of 1 leaves the turns as they are.
    const Lanes depth =
        Pick(row.depth * Depth(first.m_invMass, second.m_invMass) * Depth(first.m_linearFactor, second.m_linearFactor),
             row.pushDepth);
    const Lanes none{};
    row.push = first.m_originalBody ? Pick(push, row.push) : none;
    row.basePush = second.m_originalBody ? Pick(basePush, row.basePush) : none;
    row.pushDepth =
        __builtin_shufflevector(first.m_originalBody ? depth : none, second.m_originalBody ? depth : none, 0, 1, 6, 7);
}

}  // namespace

void SolverRows::Row::SetDirections(const btVector3& normal, const btVector3& turn, const btVector3& baseNormal,
                                    const btVector3& baseTurn) {
    near = Near(Whole(normal), Whole(turn));
    baseNear = Near(Whole(baseNormal), Whole(baseTurn));
    depth = Depth(Whole(normal), Whole(turn), Whole(baseNormal), Whole(baseTurn));
}

void SolverRows::Row::SetTurns(const btVector3& turn, const btVector3& baseTurn) {
    push = Near(Lanes{}, Whole(turn));
    basePush = Near(Lanes{}, Whole(baseTurn));
    pushDepth = Depth(Lanes{}, Whole(turn), Lanes{}, Whole(baseTurn));
}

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

void SolverRows::Load(const btAlignedObjectArray<btSolverBody>& bodies, const btConstraintArray& contacts,
                      const btConstraintArray& friction) {
    _speeds.resize(static_cast<size_t>(bodies.size()));
    for (int i = 0; i < bodies.size(); ++i) {
        const Lanes linear = ToLanes(bodies[i].m_deltaLinearVelocity);
        const Lanes angular = ToLanes(bodies[i].m_deltaAngularVelocity);
        _speeds[static_cast<size_t>(i)] = {Near(linear, angular), __builtin_shufflevector(linear, angular, 2, 6, 3, 7)};
    }

    for (int i = 0; i < _jointCount; ++i) {
        Row& row = _rows[static_cast<size_t>(i)];
        SetPushes(row, bodies[row.first], bodies[row.second]);
        row.friction = 0;
        row.toSpeed = 1. / row.inverseYield;
    }

    _contactCount = contacts.size();
    _rows.resize(static_cast<size_t>(_jointCount + 3 * _contactCount));
    auto row = _rows.begin() + _jointCount;
    const auto add = [&](const btSolverConstraint& source) {
        Row& target = *row++;
        target.SetDirections(source.m_contactNormal1, source.m_relpos1CrossNormal, source.m_contactNormal2,
                             source.m_relpos2CrossNormal);
        target.SetTurns(source.m_angularComponentA, source.m_angularComponentB);
        SetPushes(target, bodies[source.m_solverBodyIdA], bodies[source.m_solverBodyIdB]);
        target.rhs = source.m_rhs;
        target.cfm = source.m_cfm;
        target.inverseYield = source.m_jacDiagABInv;
        target.impulse = source.m_appliedImpulse;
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

btVector3 SolverRows::LinearChange(int body) const {
    const Speeds& speeds = _speeds[static_cast<size_t>(body)];
    return {speeds.near[0], speeds.near[2], speeds.depth[0]};
}

btVector3 SolverRows::AngularChange(int body) const {
    const Speeds& speeds = _speeds[static_cast<size_t>(body)];
    return {speeds.near[1], speeds.near[3], speeds.depth[1]};
}

void SolverRows::Store(btAlignedObjectArray<btSolverBody>& bodies, btConstraintArray& contacts,
                       btConstraintArray& friction) const {
    for (int i = 0; i < bodies.size(); ++i) {
        bodies[i].m_deltaLinearVelocity = LinearChange(i);
        bodies[i].m_deltaAngularVelocity = AngularChange(i);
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

namespace {

/// The row's change of impulse for these speeds, within its bounds; its impulse is brought up to date.
[[gnu::always_inline]] inline float ChangeOfImpulse(SolverRows::Row& row, Lanes near, Lanes baseNear, Lanes depth) {
    float delta = row.rhs - row.impulse * row.cfm;
    // The four dot products side by side, each summed in Bullet's order: the first two terms, then the third. Then
    // the first body's two, and the second's.
    const Lanes products = row.near * near, baseProducts = row.baseNear * baseNear;
    const Lanes dots = (__builtin_shufflevector(products, baseProducts, 0, 1, 4, 5) +
                        __builtin_shufflevector(products, baseProducts, 2, 3, 6, 7)) +
                       row.depth * depth;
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
    return delta;
}

}  // namespace

[[gnu::always_inline]] inline double SolverRows::Solve(Row& row, Held& speeds) {
    const float delta = ChangeOfImpulse(row, speeds.near, speeds.baseNear, speeds.depth);
    speeds.near += row.push * delta;
    speeds.baseNear += row.basePush * delta;
    speeds.depth += row.pushDepth * delta;
    return delta * row.toSpeed;
}

// The second body's share goes onto what the first's left, as it would onto another body's.
double SolverRows::SolveOnOne(Row& row, Speeds& speeds) {
    const float delta =
        ChangeOfImpulse(row, speeds.near, speeds.near, __builtin_shufflevector(speeds.depth, speeds.depth, 0, 1, 0, 1));
    const Lanes depthChange = row.pushDepth * delta;
    speeds.near = speeds.near + row.push * delta + row.basePush * delta;
    speeds.depth = speeds.depth + depthChange + __builtin_shufflevector(depthChange, depthChange, 2, 3, 2, 3);
    return delta * row.toSpeed;
}

double SolverRows::SolveAlone(Row& row) {
    Speeds& first = _speeds[static_cast<size_t>(row.first)];
    Speeds& second = _speeds[static_cast<size_t>(row.second)];
    if (row.first == row.second) return SolveOnOne(row, first);
    Held held{first.near, second.near, __builtin_shufflevector(first.depth, second.depth, 0, 1, 4, 5)};
    const double change = Solve(row, held);
    first.near = held.near;
    second.near = held.baseNear;
    first.depth = held.depth;
    second.depth = __builtin_shufflevector(held.depth, held.depth, 2, 3, 2, 3);
    return change;
}

template <size_t Step, class Each>
[[gnu::always_inline]] inline size_t SolverRows::SolveRun(size_t begin, Each each, double& greatestChange) {
    Row& head = _rows[begin];
    if (head.first == head.second) {
        each(&head, [&](Row& row) { greatestChange = Max(greatestChange, std::abs(SolveAlone(row))); });
        return Step;
    }
    // The same operations on the same numbers as with the speeds where they are kept.
    Speeds& first = _speeds[static_cast<size_t>(head.first)];
    Speeds& second = _speeds[static_cast<size_t>(head.second)];
    Held held{first.near, second.near, __builtin_shufflevector(first.depth, second.depth, 0, 1, 4, 5)};
    const auto solve = [&](Row& row) { greatestChange = Max(greatestChange, std::abs(Solve(row, held))); };
    for (Row *row = &head, *end = row + head.run; row < end; row += Step) each(row, solve);
    first.near = held.near;
    second.near = held.baseNear;
    first.depth = held.depth;
    second.depth = __builtin_shufflevector(held.depth, held.depth, 2, 3, 2, 3);
    return static_cast<size_t>(head.run);
}

// The greatest change is kept as the changes come, before they are rounded to floats: rounding keeps their order, so
// rounding the greatest at the end gives what the greatest of them rounded would.
float SolverRows::Pass() {
    double greatestChange = 0;
    const size_t bearing = static_cast<size_t>(_jointCount + _contactCount);
    const auto always = [](Row* row, const auto& solve) { solve(*row); };
    for (size_t i = 0; i < bearing;) i += SolveRun<1>(i, always, greatestChange);
    // A point's two friction rows come one after the other, in the order of the points, and the two always hold the
    // same bodies, so a run of them never parts a pair: they are solved two at a time, beside the point's load.
    // Bullet's own sweep skips the friction of a point that has lost its load, and would leave the old friction acting.
    const Row* point = _rows.data() + _jointCount;
    const auto bounded = [&](Row* pair, const auto& solve) {
        const float load = (point++)->impulse;
        for (Row* friction = pair; friction < pair + 2; ++friction) {
            friction->upper = friction->friction * load;
            friction->lower = -friction->upper;
            if (friction->upper > 0 || friction->impulse != 0) solve(*friction);
        }
    };
    for (size_t i = bearing; i < _rows.size();) i += SolveRun<2>(i, bounded, greatestChange);
    return static_cast<float>(greatestChange);
}

float SolverRows::PassOverContacts(std::span<const int> contacts) {
    double greatestChange = 0;
    for (const int i : contacts) greatestChange = Max(greatestChange, std::abs(SolveAlone(Contact(i))));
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
