#pragma once

#include <atomic>
#include <memory>
#include <span>

#include "engine/physics/simulation/Broadphase.h"
#include "engine/physics/simulation/Constraint.h"
#include "engine/physics/simulation/Island.h"

namespace engine::physics {

class IslandSolver;

/// The simulation, which knows nothing of the scene. It owns no body, fixture or constraint; each must be removed
/// before it is freed. All its work starts from the bodies that are awake.
class World {
public:
    /// `onTouchLost` hears of each touching contact that ends for any reason but the two moving apart in a step.
    /// `mayBeHeard` tells whether anybody would be told of a trigger's contact that began now; one that nobody could
    /// hear is not followed.
    explicit World(
        std::function<void(const Contact&)> onTouchLost,
        std::function<bool(const Contact&)> mayBeHeard = [](const Contact&) { return true; });
    ~World();

    Vec3 gravity{0, -9.81f, 0};
    float sleepThreshold = 0.005f;  ///< Joules per kilogram, for bodies without one of their own.
    int solverIterations = 0;       ///< Can only raise the solver's own number.

    Broadphase& GetBroadphase() { return _broadphase; }
    const Broadphase& GetBroadphase() const { return _broadphase; }

    /// Puts the fixture into the world or moves it there: on a body, or with none as scenery.
    void Place(Fixture& fixture, Body* body, const Pose& local, const Geometry& geometry);
    void Remove(Fixture& fixture);
    void SetFilter(Fixture& fixture, const FixtureFilter& filter);
    void Ignore(Fixture& a, Fixture& b, bool ignore);

    /// Takes its fixtures and constraints out with it.
    void Remove(Body& body);
    void Configure(Body& body, const BodySettings& settings);
    void SetFilter(Body& body, const BodyFilter& filter);
    void Wake(Body* body);
    /// Pushes a body that is awake without waking it, and one that sleeps only if it wakes in the coming step, as
    /// gravity does: a steady push such as a balloon's lift, which a string or the ceiling holds still.
    void PushSteadily(Body& body, const Motion& push, bool lasting);
    void PutToSleep(Body& body);
    /// Jumps there, and meets nothing on the way.
    void Teleport(Body& body, const Pose& pose);
    /// The next step carries a kinematic body there, pushing aside what is in its way. A dynamic one is put there now.
    void Carry(Body& body, const Pose& pose);
    /// Puts a kinematic body there at once. The next step still pushes along the way, unless it was a leap; then what
    /// hangs from it by joints alone leaps with it.
    void Lead(Body& body, const Pose& pose);

    void Connect(Constraint& constraint, Body& body, Body* base, bool bodiesCollide);
    void Configure(Constraint& constraint, const ConstraintSettings& settings);
    void Remove(Constraint& constraint);

    void Step(float deltaTime);
    /// What the last step moved, and the contacts that it found touching or parting. Valid until anything is removed.
    std::span<Body* const> MovedBodies() const { return _moved; }
    std::span<Contact* const> NewsworthyContacts() const { return _newsworthy; }
    int AwakeCount() const { return static_cast<int>(_awake.size()); }
    /// What moved the body in the last step.
    Motion MotionOf(const Body& body) const;
    /// Steps taken since the body's pose was last written.
    int StepsSincePlaced(const Body& body) const { return static_cast<int>(_step - body.placedAt); }

private:
    void OnContactLost(Contact& contact);
    void Stir(Fixture& fixture);
    void Shift(Body& body, const Pose& pose);
    void BringAlong(Body& leader, const Pose& jump);
    bool GatherHanging(Body& leader, Body& first);
    /// Whether the jump would put anything of `_hanging` on the far side of scenery that it meets, as seen from the
    /// leader where it has jumped to.
    bool LeapsThroughScenery(const Body& leader, const Pose& jump) const;
    void MoveTo(Body& body, const Pose& pose);
    void RefilterAll(Body& body);
    /// Adds or takes away what the constraint counts in its bodies' `dynamicLinks`.
    static void CountLinks(const Constraint& constraint, int change);
    void AddToAwake(Body& body);
    void RemoveFromAwake(Body& body);

    void Prepare(Body& body);
    /// Whether anything could meet the kinematic body or be pulled by it: a collider, or a joint to a dynamic body.
    static bool IsFelt(const Body& body);
    /// Works out the motion that a step left to be asked for, before anything that would change or need it.
    void CatchUp(Body& body);
    void WakeAroundStirred();
    void WakeAroundKinematic(Body& body);
    void GatherIsland(Body& seed);
    void Gather(Body* body);
    /// Once all are gathered, and their lists grow no more.
    void LayOutIslands();
    /// Solves the step's islands on all threads. Those that meet one kinematic body go together, in their order.
    void MoveIslands();
    void GroupIslands();
    void MoveIsland(Island& island, IslandSolver& solver) const;
    Vec3 ClearTravel(const Body& body) const;
    /// The share of its travel that a loose body can take before an end of one of its long shapes meets the scenery.
    float ClearTurn(const Body& body) const;
    void MarkWhipped(const Island& island) const;
    /// Back on the main thread, in the order the islands were found.
    void SettleIsland(const Island& island);
    void RestIsland(const Island& island);
    void Arrive(Body& body);
    void UpdateOverlaps(Fixture& fixture);
    bool Visit(Contact& contact);
    void SetTouching(Contact& contact, bool touching);
    void DropDistantContacts();

    std::function<void(const Contact&)> _onTouchLost;
    std::function<bool(const Contact&)> _mayBeHeard;
    Broadphase _broadphase;
    std::vector<std::unique_ptr<IslandSolver>> _solvers;  ///< One for each thread.
    /// A step's lots of islands are claimed one at a time by whichever thread comes for one, the main thread among
    /// them: a worker that has taken its job and then waits for its core holds no lot up. The main thread waits for
    /// the lots, not for the jobs, and a job that comes once they are all claimed, or in a later step, or after the
    /// world is gone, finds nothing to claim and touches nothing else: so the jobs share this with the world.
    struct LotClaims {
        std::atomic<uint64_t> next{0};     ///< The step in the high half and the next lot in the low.
        std::atomic<int> done{0};          ///< Lots of the step solved.
        std::atomic<bool> awaited{false};  ///< The main thread sleeps until the last of them is.
    };
    std::shared_ptr<LotClaims> _lotClaims = std::make_shared<LotClaims>();
    /// Moves lots for as long as the step has any left. The world is only touched once a lot is claimed.
    static void TakeLots(World* world, LotClaims& claims, uint64_t step, int lots);
    void MoveLot(int lot);
    std::vector<Body*> _awake;
    std::vector<Fixture*> _stirred;  ///< Moved, resized or let in by hand since the last step.
    std::vector<Body*> _hanging;

    uint32_t _step = 1;
    uint64_t _constraintsJoined = 0;
    float _deltaTime = 0;
    /// Where each island of the step starts in `_gathered`.
    struct IslandStart {
        size_t bodies, contacts, constraints, parted;
    };
    GatheredIslands _gathered;
    std::vector<IslandStart> _islandStarts;
    std::vector<Island> _islands;
    /// The islands in the order in which they are handed out, and where each lot of them starts.
    std::vector<int> _islandOrder;
    std::vector<int> _lotStarts;
    std::vector<float> _groupCosts;
    std::vector<Body*> _moved;
    std::vector<Body*> _fallingAsleep;
    std::vector<Contact*> _newsworthy;
    std::vector<Contact*> _distant;
};

}  // namespace engine::physics
