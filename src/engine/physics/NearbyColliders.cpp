#include "engine/physics/NearbyColliders.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/simulation/Probe.h"

namespace engine::Physics {
namespace {

/// Beyond this many a line is cheaper cast down the world's trees than tested against each; and there is room for
/// them from the start, so that a look round never needs new memory.
constexpr size_t MostWorthTesting = 48;
/// Metres. Each box is grown by this much before a line is tested against it, more than the trees' own searches
/// allow, so that rounding never passes over one that they would have tested; and the place by as much.
constexpr float Slack = 4e-3f;

const physics::Broadphase& Synced() {
    GetSystem<PhysicsSystem>().Sync();
    physics::Broadphase& world = GetSystem<PhysicsSystem>().GetWorld().GetBroadphase();
    world.Balance();
    return world;
}

bool Passes(const QueryFilter& filter, const physics::Fixture& fixture) {
    return filter.layers.Contains(fixture.filter.layer) &&
           (!fixture.filter.trigger || filter.triggers == Triggers::Hit);
}

/// Whether the segment from `from` by `motion` passes through the box.
bool Crosses(Vec3 from, Vec3 motion, const Bounds& box) {
    const Vec3 low = box.Min() - Vec3(Slack), high = box.Max() + Vec3(Slack);
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (Abs(motion[axis]) <= 1e-12f) {
            if (from[axis] < low[axis] || from[axis] > high[axis]) return false;
            continue;
        }
        const float inverse = 1 / motion[axis];
        float near = (low[axis] - from[axis]) * inverse, far = (high[axis] - from[axis]) * inverse;
        if (near > far) std::swap(near, far);
        enter = Max(enter, near);
        leave = Min(leave, far);
        if (!(enter <= leave)) return false;
    }
    return true;
}

bool IsNearer(const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
}

}  // namespace

NearbyColliders::NearbyColliders() { _found.reserve(MostWorthTesting); }

void NearbyColliders::Gather(const Bounds& place, QueryFilter filter) {
    const physics::Broadphase& world = Synced();
    _found.clear();
    // Lines a hair outside the place still count as in it, and what lies a hair beyond that is still found.
    _place = place.Padded(Slack);
    _filter = filter;
    _version = world.Version();
    _gathered = IsFinite(place.center) && IsFinite(place.extents);
    _crowded = false;
    if (!_gathered) return;
    world.Overlap(
        place.Padded(2 * Slack),
        [&](physics::Fixture& fixture) {
            if (_crowded || !Passes(filter, fixture)) return;
            if (_found.size() == MostWorthTesting) {
                _crowded = true;
                return;
            }
            _found.push_back(&fixture);
        },
        filter.layers.bits);
}

int NearbyColliders::Count() const { return _crowded ? -1 : static_cast<int>(_found.size()); }

bool NearbyColliders::Answers(Vec3 from, Vec3 to, const QueryFilter& filter) const {
    return _gathered && !_crowded && filter.layers.bits == _filter.layers.bits && filter.triggers == _filter.triggers &&
           _place.Contains(from) && _place.Contains(to) && Synced().Version() == _version;
}

std::optional<RaycastHit> NearbyColliders::Linecast(Vec3 from, Vec3 to, QueryFilter filter) const {
    if (!Answers(from, to, filter)) return Physics::Linecast(from, to, filter);

    // Asked as the world's cast asks it, the same probe along the same way, so that each hit comes out the same to the
    // bit; only the boxes that the line crosses are worth the exact test.
    const physics::Probe probe = physics::Probe::Point(from);
    const Vec3 direction = to - from;
    const float length = Distance(from, to);
    std::optional<RaycastHit> nearest;
    for (const physics::Fixture* fixture : _found) {
        if (!Crosses(from, direction, fixture->leafBounds)) continue;
        const std::optional<RaycastHit> hit = probe.CastAgainst(*fixture, direction, length);
        if (hit && (!nearest || IsNearer(*hit, *nearest))) nearest = hit;
    }
    return nearest;
}

}  // namespace engine::Physics
