#include <bit>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include "engine/physics/simulation/SolverRows.h"

namespace engine::test {
namespace {

using physics::SolverRows;

constexpr float Unbounded = std::numeric_limits<float>::infinity();

/// An island's worth of Bullet's rows and bodies, as its set-up might leave them: the world's fixed body, two loose
/// bodies, one of them frozen along an axis, a kinematic one, and joints, contacts and their friction between them.
/// The numbers are arbitrary, and large enough that rows reach both their bounds within a few passes.
struct Rows {
    Rows() {
        std::mt19937 random(7);
        const auto number = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
        const auto vector = [&](float size) {
            return btVector3(number(-size, size), number(-size, size), number(-size, size));
        };

        const auto addBody = [&](btRigidBody* original, float inverseMass, btVector3 linearFactor) {
            btSolverBody& body = bodies.expandNonInitializing();
            body.m_worldTransform.setIdentity();
            body.m_externalForceImpulse = body.m_externalTorqueImpulse = {0, 0, 0};
            body.m_deltaLinearVelocity = body.m_deltaAngularVelocity = {0, 0, 0};
            body.m_pushVelocity = body.m_turnVelocity = {0, 0, 0};
            body.m_angularFactor = {1, 1, 1};
            body.m_linearFactor = linearFactor;
            body.m_invMass = linearFactor * inverseMass;
            body.m_linearVelocity = vector(2);
            body.m_angularVelocity = vector(5);
            body.m_originalBody = original;
        };
        addBody(nullptr, 0, {1, 1, 1});
        addBody(&standIns[0], 1 / 3.0f, {1, 1, 1});
        addBody(&standIns[1], 1 / 0.7f, {1, 0, 1});
        addBody(&standIns[2], 0, {1, 1, 1});
        addBody(&standIns[3], 1 / 1.3f, {1, 1, 1});

        const auto addRow = [&](btConstraintArray& pool, int first, int second, float lower, float upper) {
            btSolverConstraint& row = pool.expandNonInitializing();
            std::memset(static_cast<void*>(&row), 0, sizeof row);
            row.m_solverBodyIdA = first;
            row.m_solverBodyIdB = second;
            row.m_contactNormal1 = first ? vector(1) : btVector3(0, 0, 0);
            row.m_contactNormal2 = second ? -row.m_contactNormal1 + vector(0.01f) : btVector3(0, 0, 0);
            row.m_relpos1CrossNormal = vector(0.3f);
            row.m_relpos2CrossNormal = vector(0.3f);
            row.m_angularComponentA = bodies[first].m_invMass.x() > 0 ? vector(4) : btVector3(0, 0, 0);
            row.m_angularComponentB = bodies[second].m_invMass.x() > 0 ? vector(4) : btVector3(0, 0, 0);
            row.m_jacDiagABInv = number(0.1f, 1.5f);
            row.m_cfm = number(0, 1) < 0.5f ? 0 : number(0, 0.2f);
            row.m_rhs = number(-0.4f, 0.4f);
            row.m_appliedImpulse = number(0, 1) < 0.5f ? 0 : number(0, 0.2f);
            row.m_lowerLimit = lower;
            row.m_upperLimit = upper;
            row.m_friction = 0.6f;
        };
        const int ends[][2] = {{1, 0}, {2, 1}, {4, 2}, {1, 3}, {4, 0}, {2, 4}};
        for (int i = 0; i < 18; ++i) {
            const auto [first, second] = ends[(i / 3) % 6];
            const float bound = number(0.05f, 0.3f);
            const int kind = i % 3;
            addRow(joints, first, second,
                   kind == 0   ? -Unbounded
                   : kind == 1 ? 0
                               : -bound,
                   kind == 2 ? bound : Unbounded);
        }
        // Never made by a joint or a contact, but the passes must not lose either half of its impulse.
        addRow(joints, 2, 2, -Unbounded, Unbounded);
        // Two points between the same two bodies twice over, and one between a body and itself, which no contact
        // makes but the passes must take as they take such a joint row: the friction rows run on over points.
        const int touching[][2] = {{4, 2}, {4, 2}, {1, 3}, {2, 2}, {4, 0}, {4, 0}, {2, 4}};
        constexpr int ContactCount = std::ssize(touching);
        for (const auto [first, second] : touching) addRow(contacts, first, second, 0, Unbounded);
        // Each contact's two friction rows, between its bodies, in another order than the contacts'.
        for (int i = 0; i < 2 * ContactCount; ++i) {
            const auto [first, second] = touching[(i / 2 + 4) % ContactCount];
            addRow(friction, first, second, 0, 0);
        }
        for (int i = 0; i < ContactCount; ++i) contacts[i].m_frictionIndex = 2 * ((i + 3) % ContactCount);
    }

    /// A pass as the solver made it with Bullet's own row function: joints, contacts, then friction within what its
    /// contact bears.
    float Pass(int first = 0, int count = -1) {
        btSequentialImpulseConstraintSolver solver;
        const btSingleConstraintRowSolver resolve = solver.getScalarConstraintRowSolverGeneric();
        float greatest = 0;
        const auto solve = [&](btSolverConstraint& row) {
            greatest =
                std::max(greatest, std::abs(resolve(bodies[row.m_solverBodyIdA], bodies[row.m_solverBodyIdB], row)));
        };
        if (count >= 0) {
            for (int i = first; i < first + count; ++i) solve(contacts[i]);
            return greatest;
        }
        for (int i = 0; i < joints.size(); ++i) solve(joints[i]);
        for (int i = 0; i < contacts.size(); ++i) solve(contacts[i]);
        for (int i = 0; i < contacts.size(); ++i) {
            for (int side = 0; side < 2; ++side) {
                btSolverConstraint& row = friction[contacts[i].m_frictionIndex + side];
                row.m_upperLimit = row.m_friction * contacts[i].m_appliedImpulse;
                row.m_lowerLimit = -row.m_upperLimit;
                if (row.m_upperLimit > 0 || row.m_appliedImpulse != 0) solve(row);
            }
        }
        return greatest;
    }

    btRigidBody standIns[4] = {
        {1, nullptr, nullptr}, {1, nullptr, nullptr}, {0, nullptr, nullptr}, {1, nullptr, nullptr}};
    btAlignedObjectArray<btSolverBody> bodies;
    btConstraintArray joints, contacts, friction;
};

/// The fixture's joint rows set up in place, as the solver sets up its own, and its contacts and bodies loaded.
void Load(SolverRows& rows, const Rows& fixture) {
    rows.Clear();
    for (int i = 0; i < fixture.joints.size(); ++i) {
        const btSolverConstraint& source = fixture.joints[i];
        SolverRows::Row& row = rows.AddJoint(source.m_solverBodyIdA, source.m_solverBodyIdB);
        row.SetDirections(source.m_contactNormal1, source.m_relpos1CrossNormal, source.m_contactNormal2,
                          source.m_relpos2CrossNormal);
        row.SetTurns(source.m_angularComponentA, source.m_angularComponentB);
        row.rhs = source.m_rhs;
        row.cfm = source.m_cfm;
        row.inverseYield = source.m_jacDiagABInv;
        row.impulse = source.m_appliedImpulse;
        row.lower = source.m_lowerLimit;
        row.upper = source.m_upperLimit;
    }
    rows.Load(fixture.bodies, fixture.contacts, fixture.friction);
}

/// The speeds and the contacts' impulses go back to Bullet's bodies and rows; the joints' are read from the rows.
void Store(SolverRows& rows, Rows& fixture) {
    rows.Store(fixture.bodies, fixture.contacts, fixture.friction);
    for (int i = 0; i < fixture.joints.size(); ++i) {
        btSolverConstraint& target = fixture.joints[i];
        target.m_appliedImpulse = rows.Joint(i).impulse;
        target.m_rhs = rows.Joint(i).rhs;
        target.m_lowerLimit = rows.Joint(i).lower;
        target.m_upperLimit = rows.Joint(i).upper;
    }
}

/// Bit for bit: the sign of a zero too.
void ExpectSame(const btVector3& expected, const btVector3& actual) {
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(std::bit_cast<uint32_t>(expected[axis]), std::bit_cast<uint32_t>(actual[axis])) << "axis " << axis;
}

void ExpectSame(const Rows& expected, const Rows& actual) {
    for (int i = 0; i < expected.bodies.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "body " << i);
        ExpectSame(expected.bodies[i].m_deltaLinearVelocity, actual.bodies[i].m_deltaLinearVelocity);
        ExpectSame(expected.bodies[i].m_deltaAngularVelocity, actual.bodies[i].m_deltaAngularVelocity);
    }
    for (const auto pool : {&Rows::joints, &Rows::contacts, &Rows::friction}) {
        for (int i = 0; i < (expected.*pool).size(); ++i) {
            const btSolverConstraint& want = (expected.*pool)[i];
            const btSolverConstraint& got = (actual.*pool)[i];
            SCOPED_TRACE(testing::Message() << "row " << i);
            EXPECT_EQ(std::bit_cast<uint32_t>(float{want.m_appliedImpulse}),
                      std::bit_cast<uint32_t>(float{got.m_appliedImpulse}));
            EXPECT_EQ(std::bit_cast<uint32_t>(want.m_rhs), std::bit_cast<uint32_t>(got.m_rhs));
            EXPECT_EQ(want.m_lowerLimit, got.m_lowerLimit);
            EXPECT_EQ(want.m_upperLimit, got.m_upperLimit);
        }
    }
}

TEST(SolverRows, PassLikeBulletsOwnRowFunctionToTheBit) {
    Rows bullets, ours;
    SolverRows rows;
    Load(rows, ours);
    int clamped = 0;
    for (int pass = 0; pass < 12; ++pass) {
        SCOPED_TRACE(testing::Message() << "pass " << pass);
        const float expected = pass % 4 == 3 ? bullets.Pass(2, 3) : bullets.Pass();
        const float actual = pass % 4 == 3 ? rows.PassOverContacts(std::array{2, 3, 4}) : rows.Pass();
        EXPECT_EQ(std::bit_cast<uint32_t>(expected), std::bit_cast<uint32_t>(actual));
        // What the solver adds to a row's aim between rounds of passes.
        bullets.joints[pass].m_rhs += 0.3f * bullets.joints[pass].m_jacDiagABInv;
        rows.Joint(pass).rhs += 0.3f * rows.Joint(pass).inverseYield;
    }
    Store(rows, ours);
    ExpectSame(bullets, ours);

    // The fixture is only worth its salt if rows have met their bounds and friction its contact's load.
    for (const btConstraintArray* pool : {&bullets.joints, &bullets.friction}) {
        for (int i = 0; i < pool->size(); ++i) {
            const btSolverConstraint& row = (*pool)[i];
            clamped += row.m_appliedImpulse == row.m_lowerLimit || row.m_appliedImpulse == row.m_upperLimit;
        }
    }
    EXPECT_GE(clamped, 6);
}

TEST(SolverRows, RestoreWhatTheyHadWhenSaved) {
    Rows before, after;
    SolverRows rows;
    Load(rows, after);
    rows.Pass();
    Store(rows, before);
    rows.Save();
    for (int pass = 0; pass < 3; ++pass) rows.Pass();
    rows.Restore();
    Store(rows, after);
    for (int i = 0; i < before.bodies.size(); ++i) {
        ExpectSame(before.bodies[i].m_deltaLinearVelocity, after.bodies[i].m_deltaLinearVelocity);
        ExpectSame(before.bodies[i].m_deltaAngularVelocity, after.bodies[i].m_deltaAngularVelocity);
    }
    for (int i = 0; i < before.joints.size(); ++i)
        EXPECT_EQ(float{before.joints[i].m_appliedImpulse}, float{after.joints[i].m_appliedImpulse});
    for (int i = 0; i < before.friction.size(); ++i)
        EXPECT_EQ(float{before.friction[i].m_appliedImpulse}, float{after.friction[i].m_appliedImpulse});
}

}  // namespace
}  // namespace engine::test
