#include "engine/physics/simulation/Probe.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"

namespace engine::physics {
namespace {

constexpr float FarthestCast = 1000;
constexpr size_t RoomForOverlaps = 64;  ///< Things that one overlap meets at once before its lists grow.

template <class T>
std::vector<T> WithRoom() {
    std::vector<T> list;
    list.reserve(RoomForOverlaps);
    return list;
}

bool Passes(const QueryFilter& filter, const Fixture& fixture) {
    return filter.layers.Contains(fixture.filter.layer) &&
           (!fixture.filter.trigger || filter.triggers == Triggers::Hit);
}

Vec3 MotionOf(Vec3 direction, float maxDistance) {
    return (IsFinite(direction) ? UnitOr(direction, {}) : direction) * Clamp(maxDistance, 0, FarthestCast);
}

/// Whether the segment passes through the box grown by `reach` on every side: true of every box that a capsule about
/// the segment, of that radius, can touch, and of some more near its corners.
bool PassesNear(Vec3 start, Vec3 end, const Bounds& box, float reach) {
    return SegmentMeetsBox(start, end, box.Min() - Vec3(reach), box.Max() + Vec3(reach));
}

/// The least gap that a ball can leave to anything inside the box: its distance from the box less its radius, and from
/// inside the box as deep again as the box's nearest side, which is no nearer than the nearest side of what is in it.
float LeastGap(Vec3 center, float radius, Vec3 low, Vec3 high) {
    const Vec3 outside = Max(Max(low - center, center - high), Vec3(0));
    if (outside != Vec3(0)) return Length(outside) - radius;
    return -radius - MinComponent(Min(center - low, high - center));
}

bool IsNearer(const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
}

}  // namespace

Probe Probe::Sphere(Vec3 center, float radius) { return {ConvexShape::Sphere(radius), {center}, IsFinite(radius)}; }

Probe Probe::Capsule(Vec3 start, Vec3 end, float radius) {
    return {ConvexShape::Capsule(radius, Distance(start, end) / 2),
            {(start + end) / 2.0f, FromToRotation(Vector::Up, end - start)},
            IsFinite(radius)};
}

Probe Probe::Box(const Pose& pose, Vec3 halfExtents) {
    return {ConvexShape::Box(halfExtents), {pose.position, Normalized(pose.rotation)}, IsFinite(halfExtents)};
}

bool Probe::IsSound(Vec3 motion) const {
    if (_isFinite && IsFinite(_pose) && IsFinite(motion)) return true;
    Log::Error("Physics refused a query that is not finite");
    return false;
}

std::optional<RaycastHit> Probe::Hit(const Fixture& fixture, Vec3 motion) const {
    const bool isRay = _shape == ConvexShape();
    const auto hit = isRay ? fixture.HitByRay(_pose.position, motion) : fixture.SweptBy({_shape, _pose}, motion);
    if (!hit) return {};

    const Vec3 point = isRay ? _pose.position + motion * hit->fraction : hit->separation.onSecond;
    RaycastHit result{fixture.owner, point, hit->separation.normal, hit->fraction * Length(motion), hit->triangle};
    if (hit->triangle >= 0)
        result.textureCoord = fixture.geometry.mesh->TextureCoordAt(hit->triangle, fixture.ToMeshSpace(point));
    return result;
}

std::optional<RaycastHit> Probe::CastAgainst(const Fixture& fixture, Vec3 direction, float maxDistance) const {
    const Vec3 motion = MotionOf(direction, maxDistance);
    return IsSound(motion) ? Hit(fixture, motion) : std::nullopt;
}

int Probe::Cast(const Broadphase& world, Vec3 direction, float maxDistance, const QueryFilter& filter,
                std::span<RaycastHit> hits) const {
    const Vec3 motion = MotionOf(direction, maxDistance);
    if (!IsSound(motion) || hits.empty()) return 0;

    size_t count = 0;
    const auto consider = [&](const Fixture& fixture) {
        const std::optional<RaycastHit> hit = Passes(filter, fixture) ? Hit(fixture, motion) : std::nullopt;
        if (hit && (count < hits.size() || IsNearer(*hit, hits.back()))) {
            count = Min(count + 1, hits.size());
            size_t place = count - 1;
            for (; place > 0 && IsNearer(*hit, hits[place - 1]); --place) hits[place] = hits[place - 1];
            hits[place] = *hit;
        }
        return count < hits.size() || IsZero(motion) ? 1 : hits.back().distance / Length(motion);
    };
    world.Sweep(_shape.BoundsAt(_pose), motion, std::ref(consider), filter.layers.bits);
    return static_cast<int>(count);
}

int Probe::Overlap(const Broadphase& world, const QueryFilter& filter, std::span<Ref<Collider>> found) const {
    if (!IsSound({})) return 0;

    // Each thread's lists have room for a crowd from its first query on.
    static thread_local std::vector<std::pair<float, Ref<Collider>>> all = WithRoom<std::pair<float, Ref<Collider>>>();
    static thread_local std::vector<const Fixture*> fixtures = WithRoom<const Fixture*>();
    static thread_local std::vector<std::pair<float, Fixture*>> nearest = WithRoom<std::pair<float, Fixture*>>();
    all.clear();
    fixtures.clear();
    nearest.clear();
    const Solid probe{_shape, _pose};
    const Bounds bounds = _shape.BoundsAt(_pose);
    // A long capsule laid across the world, such as a flame's, has a box that holds much that lies far from it: what
    // its axis does not pass near is not worth the exact test. A millimetre more than its radius keeps what only just
    // touches it.
    const bool isCapsule = _shape.GetKind() == ConvexShape::Kind::Capsule;
    const bool isSphere = _shape.GetKind() == ConvexShape::Kind::Sphere;
    const float radius = _shape.Extents().x;
    const Vec3 half = _pose.rotation * Vec3(0, _shape.Extents().y - radius, 0);
    const float reach = radius * 1.001f + 0.001f;
    const auto consider = [&](const Fixture& fixture) {
        if (!Passes(filter, fixture) || !bounds.Intersects(fixture.bounds)) return false;
        if (isCapsule && !PassesNear(_pose.position - half, _pose.position + half, fixture.bounds, reach)) return false;
        const std::optional<float> gap = fixture.geometry.isTriangles ? std::optional(fixture.SeparationOf(probe).gap)
                                                                      : OverlapOf(probe, fixture.AsSolid());
        if (!gap || !(*gap <= 0 || std::isnan(*gap))) return false;
        all.emplace_back(*gap, fixture.owner);
        fixtures.push_back(&fixture);
        return true;
    };
    if (isCapsule) {
        // The tree's boxes are grown a little more than the things' own, which they hold only to within rounding.
        const BoundsTree::Segment near{_pose.position - half, _pose.position + half, reach + 0.001f};
        world.Overlap(bounds, near, std::ref(consider), filter.layers.bits);
    } else if (isSphere) {
        // A blast's ten metres find hundreds of bones for twenty or a hundred slots, each read from memory that
        // nothing has touched for a while. So what the tree holds in the ball's box is gathered first, with the least
        // gap that each box allows, and only those are read that may be among the deepest.
        world.OverlapWithBoxes(
            bounds,
            [&](Fixture& fixture, Vec3 low, Vec3 high) {
                nearest.emplace_back(LeastGap(_pose.position, radius, low, high), &fixture);
            },
            filter.layers.bits);
        if (nearest.size() <= found.size()) {
            for (const auto& [least, fixture] : nearest) consider(*fixture);
        } else {
            // In order of the least gap that each may leave: once the slots are full, what cannot come deeper than
            // the shallowest of them is left unread. A little slack keeps what rounding might bring level with it.
            std::ranges::sort(nearest, {}, &std::pair<float, Fixture*>::first);
            static thread_local std::vector<float> deepest = WithRoom<float>();
            deepest.clear();
            const size_t slots = found.size();
            const float slack = 0.01f + 0.001f * radius;
            for (const auto& [least, fixture] : nearest) {
                if (deepest.size() == slots && (slots == 0 || least - slack > deepest.front())) break;
                if (!consider(*fixture)) continue;
                float& gap = all.back().first;
                if (std::isnan(gap)) gap = fixture->SeparationOf(probe).gap;
                if (!(gap <= 0)) continue;
                if (deepest.size() < slots) {
                    deepest.push_back(gap);
                    std::ranges::push_heap(deepest);
                } else if (gap < deepest.front()) {
                    std::ranges::pop_heap(deepest);
                    deepest.back() = gap;
                    std::ranges::push_heap(deepest);
                }
            }
        }
    } else {
        world.Overlap(bounds, std::ref(consider), filter.layers.bits);
    }

    // The deepest first: how deep is worked out only when there is more than one to put in order.
    if (all.size() > 1) {
        for (size_t i = 0; i < all.size(); ++i) {
            if (std::isnan(all[i].first)) all[i].first = fixtures[i]->SeparationOf(probe).gap;
        }
        std::erase_if(all, [](const std::pair<float, Ref<Collider>>& entry) { return !(entry.first <= 0); });
    }
    // Only those that fit need their order: a blast's ten metres find hundreds of bones for a hundred slots.
    const size_t count = Min(all.size(), found.size());
    if (count < all.size()) std::ranges::nth_element(all, all.begin() + static_cast<std::ptrdiff_t>(count));
    std::sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
    for (size_t i = 0; i < count; ++i) found[i] = all[i].second;
    return static_cast<int>(count);
}

int Probe::OverlapBounds(const Broadphase& world, const Bounds& bounds, const QueryFilter& filter,
                         std::span<Ref<Collider>> found) {
    if (!IsFinite(bounds.center) || !IsFinite(bounds.extents)) {
        Log::Error("Physics refused a query that is not finite");
        return 0;
    }
    size_t count = 0;
    const auto consider = [&](const Fixture& fixture) {
        if (count < found.size() && Passes(filter, fixture) && bounds.Intersects(fixture.bounds))
            found[count++] = fixture.owner;
    };
    world.Overlap(bounds, std::ref(consider), filter.layers.bits);
    std::sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count));
    return static_cast<int>(count);
}

}  // namespace engine::physics
