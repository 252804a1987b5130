/*
 * Answers spatial queries, singly or in batches, and passes world settings through to the
 * simulation. Casts and shape overlaps build a probe, bring the physics system up to date through
 * `Synced`, and run the probe over the broad phase. Single-hit casts go through `Nearest`, while
 * the `All` forms fill the caller's buffer. Batches sync once, spread their commands over worker
 * jobs and wait for them. The settings live in the world or the system, so nothing is stored here.
 */
#include "engine/physics/Physics.h"

#include "engine/jobs/Jobs.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/simulation/Probe.h"
#include "engine/physics/simulation/Tessellation.h"

namespace engine::Physics {
namespace {

using physics::Probe;

physics::World& Simulation() { return GetSystem<PhysicsSystem>().GetWorld(); }

// The sync comes first because it takes up pending changes; balancing before it would work on
// trees that are about to change.
const physics::Broadphase& Synced() {
    GetSystem<PhysicsSystem>().Sync();
    Simulation().GetBroadphase().Balance();
    return Simulation().GetBroadphase();
}

/// Scenery, and the held roots of jointed things such as a button's post: neither ever moves.
bool NeverMoves(const physics::Fixture& fixture) {
    if (!fixture.body) return true;
    // A body whose owner is not an `ArticulationBody` gives null here and so counts as able to
    // move, even a kinematic one.
    const auto* articulation = dynamic_cast<const ArticulationBody*>(fixture.body->owner);
    return articulation && articulation->IsRoot() && articulation->IsImmovable();
}

// One slot is room enough, because `Cast` fills its buffer nearest first.
std::optional<RaycastHit> Nearest(const Probe& probe, Vec3 direction, float maxDistance, const QueryFilter& filter) {
    RaycastHit hit;
    if (probe.Cast(Synced(), direction, maxDistance, filter, {&hit, 1}) == 0) return {};
    return hit;
}

/// `answer(world, command, entries)` returns how many of the entries it has filled.
template <class Command, class Entry, class Answer>
void RunBatch(std::span<const Command> commands, std::span<Entry> entries, int maxHits, int commandsPerJob,
              Answer answer) {
    // `maxHits` is tested first because a negative one would turn into a huge unsigned number in
    // the product. Three commands with `maxHits` 4 need at least 12 entries; a longer buffer keeps
    // its surplus untouched.
    if (maxHits < 1 || entries.size() < commands.size() * maxHits)
        throw std::invalid_argument("The batch has too little room for its answers");
    // Synced once on the calling thread, before any job starts, so the workers share one broad
    // phase and need no sync of their own.
    const physics::Broadphase& world = Synced();
    const auto answerOne = [&](int index) {
        // With `maxHits` 4, command 2 owns entries 8 to 11. The slices never overlap, so jobs can
        // write their answers without a lock.
        const std::span<Entry> own = entries.subspan(static_cast<size_t>(index) * maxHits, maxHits);
        // If a command filled 1 of its 4 entries, the other 3 are reset, which clears answers left
        // from an earlier use of the buffer.
        std::ranges::fill(own.subspan(answer(world, commands[index], own)), Entry{});
    };
    // The wait is required, as `answerOne` refers to locals of this call. A `commandsPerJob` below
    // 1 counts as 1.
    Jobs::ParallelFor(static_cast<int>(commands.size()), Max(commandsPerJob, 1), answerOne).Complete();
}

}  // namespace

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, QueryFilter filter) {
    return Nearest(Probe::Point(ray.origin), ray.direction, maxDistance, filter);
}

int RaycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, QueryFilter filter) {
    return Probe::Point(ray.origin).Cast(Synced(), ray.direction, maxDistance, filter, hits);
}

std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, QueryFilter filter) {
    return Nearest(Probe::Point(from), to - from, Distance(from, to), filter);
}

std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance, QueryFilter filter) {
    return Nearest(Probe::Sphere(ray.origin, radius), ray.direction, maxDistance, filter);
}

int SphereCastAll(const Ray& ray, float radius, std::span<RaycastHit> hits, float maxDistance, QueryFilter filter) {
    return Probe::Sphere(ray.origin, radius).Cast(Synced(), ray.direction, maxDistance, filter, hits);
}

std::optional<RaycastHit> CapsuleCast(Vec3 start, Vec3 end, float radius, Vec3 direction, float maxDistance,
                                      QueryFilter filter) {
    return Nearest(Probe::Capsule(start, end, radius), direction, maxDistance, filter);
}

int CapsuleCastAll(Vec3 start, Vec3 end, float radius, Vec3 direction, std::span<RaycastHit> hits, float maxDistance,
                   QueryFilter filter) {
    return Probe::Capsule(start, end, radius).Cast(Synced(), direction, maxDistance, filter, hits);
}

int OverlapSphere(Vec3 center, float radius, std::span<Ref<Collider>> found, QueryFilter filter) {
    return Probe::Sphere(center, radius).Overlap(Synced(), filter, found);
}

int OverlapBox(const Pose& pose, Vec3 halfExtents, std::span<Ref<Collider>> found, QueryFilter filter) {
    return Probe::Box(pose, halfExtents).Overlap(Synced(), filter, found);
}

int OverlapCapsule(Vec3 start, Vec3 end, float radius, std::span<Ref<Collider>> found, QueryFilter filter) {
    return Probe::Capsule(start, end, radius).Overlap(Synced(), filter, found);
}

int OverlapBounds(const Bounds& bounds, std::span<Ref<Collider>> found, QueryFilter filter) {
    return Probe::OverlapBounds(Synced(), bounds, filter, found);
}

void SyncTransforms() { Synced(); }

bool CheckSphere(Vec3 center, float radius, QueryFilter filter) {
    Ref<Collider> any;
    // Room for one is enough, since only whether something was found matters.
    return OverlapSphere(center, radius, {&any, 1}, filter) > 0;
}

void CastBatch(std::span<const CastCommand> commands, std::span<RaycastHit> hits, int maxHits, int commandsPerJob) {
    RunBatch(commands, hits, maxHits, commandsPerJob,
             [](const physics::Broadphase& world, const CastCommand& command, std::span<RaycastHit> own) {
                 const Vec3 origin = command.ray.origin;
                 // Radius 0 becomes a point, not a sphere of no size, so such a command follows a
                 // ray's rule for colliders that it starts in.
                 const Probe probe = command.radius == 0 ? Probe::Point(origin) : Probe::Sphere(origin, command.radius);
                 return probe.Cast(world, command.ray.direction, command.maxDistance, command.filter, own);
             });
}

void OverlapSphereBatch(std::span<const OverlapSphereCommand> commands, std::span<Ref<Collider>> found, int maxHits,
                        int commandsPerJob) {
    RunBatch(commands, found, maxHits, commandsPerJob,
             [](const physics::Broadphase& world, const OverlapSphereCommand& command, std::span<Ref<Collider>> own) {
                 return Probe::Sphere(command.center, command.radius).Overlap(world, command.filter, own);
             });
}

std::vector<Vec3> StaticTriangles(LayerMask layers) {
    std::vector<Vec3> corners;
    for (const physics::Fixture* fixture : Synced().AllFixtures()) {
        // A dynamic body that happens to lie still is left out, as are triggers.
        const bool isSolidScenery = NeverMoves(*fixture) && !fixture->filter.trigger;
        if (isSolidScenery && layers.Contains(fixture->filter.layer)) AppendTriangles(*fixture, corners);
    }
    return corners;
}

Vec3 Gravity() { return Simulation().gravity; }

void SetGravity(Vec3 gravity) {
    // The old gravity stays in force after a refusal.
    if (!IsFinite(gravity)) return Log::Error("Physics refused a gravity that is not finite");
    Simulation().gravity = gravity;
}

// Row `a` is a bit mask of layers; `at` throws for a row outside the matrix.
bool LayersCollide(int a, int b) { return LayerMask{Simulation().GetBroadphase().Layers().at(a)}.Contains(b); }

void SetLayersCollide(int a, int b, bool collide) {
    // Works on a copy and hands the whole matrix back, so the change reaches the broad phase
    // through `SetLayers`.
    physics::Broadphase::LayerMatrix layers = Simulation().GetBroadphase().Layers();
    physics::Broadphase::SetMeeting(layers, a, b, collide);
    Simulation().GetBroadphase().SetLayers(layers);
}

float SleepThreshold() { return Simulation().sleepThreshold; }

void SetSleepThreshold(float threshold) { Simulation().sleepThreshold = threshold; }

int SolverIterations() { return Simulation().solverIterations; }

void SetSolverIterations(int count) { Simulation().solverIterations = count; }

bool IsSimulating() { return GetSystem<PhysicsSystem>().isSimulating; }

void SetSimulating(bool simulating) { GetSystem<PhysicsSystem>().isSimulating = simulating; }

int AwakeBodyCount() { return Simulation().AwakeCount(); }

}  // namespace engine::Physics
