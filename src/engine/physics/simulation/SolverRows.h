#pragma once

#include <span>
#include <vector>

#include <BulletDynamics/ConstraintSolver/btSolverBody.h>
#include <BulletDynamics/ConstraintSolver/btSolverConstraint.h>

namespace engine::physics {

/// An island's rows laid out for the passes: the joints' set up in place, the contacts' taken from Bullet once it has
/// set them up. Bullet's own row function reads each row's two bodies from records of a quarter of a kilobyte and
/// works out again in every pass what a unit impulse does to them; here that is worked out once, the speeds that the
/// passes change lie together, and a row takes under half the instructions. The passes come out the same to the bit
/// as Bullet's: the same operations on the same numbers, in the same order.
class SolverRows {
public:
    /// Four floats, the last unused; one register on any processor.
    using Lanes = float __attribute__((vector_size(16)));

    /// A row between two bodies. Each body's speeds are kept with their linear and angular parts side by side, as the
    /// passes take them: the x of each, then the y of each, and apart from them the z of each. So are a row's
    /// directions, beside those of the other body, and what a unit impulse adds to the speeds.
    struct alignas(16) Row {
        Lanes near;  ///< The x and y of the first body's linear direction and turn: normal.x, turn.x, normal.y, turn.y.
        Lanes baseNear;  ///< The same of the second body's.
        Lanes depth;     ///< The z of all four: normal, turn, then the second body's.
        /// What a unit impulse adds to the first body's speeds, in the lanes of `near`. Before `Load`, its turn's lanes
        /// hold what it adds to its turn before the body's own angular factor, and the others nothing.
        Lanes push;
        Lanes basePush;
        Lanes pushDepth;  ///< In the lanes of `depth`, and before `Load` as `push` is.
        float rhs;
        float cfm;
        float inverseYield;
        float impulse;
        float lower;
        float upper;
        float friction;
        int first;
        int second;
        /// How many rows from this one on, itself among them, are between the same two bodies, one after another: the
        /// passes keep those bodies' speeds at hand over them. Always 1 for a row between a body and itself.
        int run;
        double toSpeed;  ///< Turns a change of impulse into the change of speed that a pass reports.

        /// The directions along which it pushes and turns each body, and at `Load` the impulse's turns as well.
        void SetDirections(const btVector3& normal, const btVector3& turn, const btVector3& baseNormal,
                           const btVector3& baseTurn);
        void SetTurns(const btVector3& turn, const btVector3& baseTurn);
        /// Each as x, y and z, and a fourth lane that is any of them.
        Lanes Normal() const { return __builtin_shufflevector(near, depth, 0, 2, 4, 4); }
        Lanes Turn() const { return __builtin_shufflevector(near, depth, 1, 3, 5, 5); }
        Lanes BaseNormal() const { return __builtin_shufflevector(baseNear, depth, 0, 2, 6, 6); }
        Lanes BaseTurn() const { return __builtin_shufflevector(baseNear, depth, 1, 3, 7, 7); }
        /// Before `Load`: what a unit impulse adds to each body's turn.
        Lanes Spin() const { return __builtin_shufflevector(push, pushDepth, 1, 3, 5, 5); }
        Lanes BaseSpin() const { return __builtin_shufflevector(basePush, pushDepth, 1, 3, 7, 7); }
    };

    /// A body's speeds, linear.x, angular.x, linear.y, angular.y, then linear.z, angular.z.
    struct alignas(16) Speeds {
        Lanes near;
        Lanes depth;  ///< The last two lanes unused.
    };

    /// Room for an island of so many rows, all joints' and contacts' together, and so many bodies, without taking new
    /// memory as it loads or saves.
    void MakeRoom(int rows, int bodies);
    /// Begins an island: its joints' rows come first, and are set up where the passes read them.
    void Clear();
    /// A joint's row between two of Bullet's bodies, with no impulse, for the caller to fill in: its directions, its
    /// numbers and bounds, and in `SetTurns` what a unit impulse does to each body's turn before the body's own
    /// angular factor. `Load` works out the rest.
    Row& AddJoint(int first, int second) {
        // The last island's rows are written over, rather than cleared first.
        if (static_cast<size_t>(_jointCount) == _rows.size()) _rows.emplace_back();
        Row& row = _rows[static_cast<size_t>(_jointCount++)];
        row.impulse = 0;
        row.first = first;
        row.second = second;
        return row;
    }
    /// Takes Bullet's contact rows and bodies as its set-up leaves them, and finishes the joints' rows with what an
    /// impulse does to their bodies. The two friction rows of each contact row follow the contacts, in their order. A
    /// body's linear factor is 0 or 1 on each axis and its angular factor 1, as the stand-ins have them, so that both
    /// can be folded into what an impulse does.
    void Load(const btAlignedObjectArray<btSolverBody>& bodies, const btConstraintArray& contacts,
              const btConstraintArray& friction);
    /// Gives the speeds back to Bullet's bodies, and the impulses back to its contact rows. The joints' stay here.
    void Store(btAlignedObjectArray<btSolverBody>& bodies, btConstraintArray& contacts,
               btConstraintArray& friction) const;

    /// Joints, then contacts, then friction, each friction row bounded by what its contact bears. Returns the greatest
    /// change of speed that it made.
    float Pass();
    /// Solves the contact rows of these indices, in this order. Returns the greatest change.
    float PassOverContacts(std::span<const int> contacts);

    Row& Joint(int index) { return _rows[static_cast<size_t>(index)]; }
    Row& Contact(int index) { return _rows[static_cast<size_t>(_jointCount + index)]; }
    /// What the passes have added to a body's speeds.
    btVector3 LinearChange(int body) const;
    btVector3 AngularChange(int body) const;

    /// What the passes can change: every row's impulse and every body's speeds.
    void Save();
    void Restore();

private:
    /// The speeds of a row's two bodies as a pass holds them: the z of all four parts together, in the lanes of a
    /// row's `depth`.
    struct Held {
        Lanes near;
        Lanes baseNear;
        Lanes depth;
    };

    /// Returns the change of speed that it made.
    static double Solve(Row& row, Held& speeds);
    /// The same for a row between a body and itself.
    static double SolveOnOne(Row& row, Speeds& speeds);
    double SolveAlone(Row& row);
    /// Solves the `run` rows from `begin` on, which are between the same two bodies: with the bodies' speeds held at
    /// hand, unless they are one. `each(rows, solve)` solves the `Step` rows from there, or passes them by. Returns how
    /// many rows it went over.
    template <size_t Step, class Each>
    size_t SolveRun(size_t begin, Each each, double& greatestChange);
    void CountRuns(size_t begin, size_t end);

    std::vector<Row> _rows;
    std::vector<Speeds> _speeds;
    int _jointCount = 0;
    int _contactCount = 0;
    std::vector<float> _savedImpulses;
    std::vector<Speeds> _savedSpeeds;
};

}  // namespace engine::physics
