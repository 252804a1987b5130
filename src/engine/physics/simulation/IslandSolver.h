#pragma once

#include <deque>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/simulation/Constraint.h"
#include "engine/physics/simulation/Contact.h"
#include "engine/physics/simulation/Island.h"
#include "engine/physics/simulation/SolverRows.h"

namespace engine::physics {

/// Bullet's solver's rows, solved by `SolverRows` in up to three rounds of passes. The first finds speeds that close
/// gaps exactly. The second adds what mends overlaps and stretched joints, which goes into `travel` and is then
/// forgotten: so an overlap never throws things apart, and the next step never starts from it. The third stops or
/// bounces what has just arrived, so that a landing gives its whole impulse in the step in which it happens.
class IslandSolver final : private btSequentialImpulseConstraintSolver {
public:
    IslandSolver();
    static void* operator new(size_t size) { return ::operator new(size); }
    static void operator delete(void* memory) { ::operator delete(memory); }

    /// How many passes the joints of a body of many links are solved in, and its travel found in.
    enum class Mending {
        Full,  ///< The solver's own, and as many again for the travel.
        /// Fewer, and half of those for the travel: in one of several smaller steps of a limp body, each of which
        /// mends again what the one before left.
        Light,
    };

    /// Leaves `travel` and `motion` in the bodies, and the impulses in the contacts and constraints.
    void Solve(const Island& island, int leastIterations, float deltaTime, Mending mending = Mending::Full);

private:
    /// What the later passes add to the speed that a row asks for.
    struct Aim {
        float mending = 0;
        float arrival = 0;  ///< Only if the row had to push.
    };
    struct JointRow {
        Constraint* constraint;
        int firstRow;                       ///< Of its joint.
        int lockCount;                      ///< The joint's locks that come before it.
        std::array<float, 6> lockShares{};  ///< How much of each of those was taken out of it.
        Aim aim;
    };
    struct ContactRow {
        Contact* contact;
        Contact::Point* point;
        float closingSpeed;  ///< That the gap allows.
        Aim aim;
    };

    btRigidBody& StandIn(Body* body);
    void AddContact(Contact& contact);
    /// Gives the scenery the last word over each free body that it and a body at rest both touch.
    void AddPressedRows(const Island& island);
    void ResistRolling(const Contact& contact, float resistance);
    void AimContacts();
    std::span<btSolverConstraint> FrictionRows(const btSolverConstraint& contactRow);

    /// A joint's two bodies as its rows are set up: what the rows read of them, the same for each, and what their
    /// starting impulses add to their speeds, held until the last of the joint's rows has been started.
    struct JointEnds {
        JointEnds(btSolverBody& body, btSolverBody& base);
        /// Gives the bodies the speeds that the starts added.
        void Put();

        btSolverBody& body;
        btSolverBody& base;
        bool bodyTakes, baseTakes;      ///< Neither is the fixed body.
        SolverRows::Lanes inverseMass;  ///< Of both together.
        /// What a unit impulse adds to each body's speed: its inverse mass on each axis that it is free to move along.
        SolverRows::Lanes bodyPush, basePush;
        SolverRows::Lanes closing;  ///< The body's speed less the base's.
        SolverRows::Lanes bodySpin, baseSpin;
        SolverRows::Lanes bodyLinear, bodyAngular, baseLinear, baseAngular;  ///< What the starts have added.
        /// What is the same for every row of the joint that is taken out of each of its locks, or started with a
        /// share of one: what a unit impulse along the lock adds to the two bodies' speeds, the directions weighed by
        /// the masses and the spins, and the lock's lanes as a coupling with it weighs them.
        struct Lock {
            SolverRows::Lanes normal, spin, baseNormal, baseSpin;
            SolverRows::Lanes near, depth;
        };
        std::array<Lock, 6> locks;
    };

    void convertJoints(btTypedConstraint**, int, const btContactSolverInfo&) override;
    void AddJointRows(Constraint& constraint);
    void DecoupleFromLocks(int index, const JointEnds& ends);
    void AimJointRow(int index, JointEnds& ends);
    void ApplyImpulse(btSolverConstraint& row, float impulse);
    /// Starts a joint's row, and the locks that were taken out of it, from this impulse.
    void StartFromLoad(int index, float impulse, JointEnds& ends);

    /// `sceneryLast`: the passes end with the rows against what does not move, alone.
    void Iterate(int maxIterations, bool sceneryLast);
    void FindTravel(int maxIterations);
    /// Returns the greatest change. `amount(row, aim)` is the speed to add.
    template <class Amount>
    float ShiftAims(Amount amount);
    Motion SolvedMotion(const Body& body) const;
    void StoreContactImpulses();
    void StoreJointImpulses();

    btContactSolverInfo _info;
    const Island* _island = nullptr;
    btRigidBody _ground;
    std::deque<btRigidBody> _standInPool;
    std::deque<btPersistentManifold> _manifoldPool;
    std::vector<Body*> _bodies;
    std::vector<btCollisionObject*> _standIns;
    std::vector<btPersistentManifold*> _manifolds;
    std::vector<ContactRow> _contactRows;      ///< Runs parallel to Bullet's pool.
    std::vector<JointRow> _jointRows;          ///< Runs parallel to the joints' rows in `_rows`.
    std::vector<ConstraintRow> _jointSources;  ///< The same rows as their joints built them.
    /// By the island's joints, as their rows were built: the bodies have not moved since.
    std::vector<std::optional<Constraint::Levers>> _levers;
    /// The contact rows against what does not move that have the last word, in their order: all of them where a
    /// kinematic body drives, and otherwise those of bodies that no joint holds, while two loose bodies touch.
    std::vector<int> _sceneryRows;
    bool _driven = false;    ///< A moving kinematic body drives something of the island.
    bool _squeezes = false;  ///< Two loose bodies touch, and one may push the other into what does not move.
    struct Pushes {
        Vec3 fromRest, fromScenery;
    };
    std::vector<Pushes> _pressed;  ///< By solver index: how what does not move pushes each body.
    /// What the passes work on: the joints' rows as they are set up, then the contacts' as Bullet sets them up.
    SolverRows _rows;
};

}  // namespace engine::physics
