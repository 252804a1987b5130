#include "game/spatial/distance/KdTree.h"

#include <array>

namespace fernwick {

void KdTree::Rebuild(std::span<const Vec3> points) {
    // The order of the last build is kept: few points have moved far enough to spoil it.
    const int count = static_cast<int>(points.size());
    std::erase_if(_points, [count](const Point& point) { return point.index >= count; });
    while (std::ssize(_points) < count) _points.push_back({.index = static_cast<int>(_points.size())});

    Vec3 min(MaxFloat), max(-MaxFloat);
    for (Point& point : _points) {
        Vec3 position = points[point.index];
        if (IsFinite(position)) {
            min = Min(min, position);
            max = Max(max, position);
        } else {
            position = Vec3(MaxFloat);
        }
        point = {{position.x, position.y, position.z}, point.index};
    }
    _partitions.resize(std::bit_ceil(_points.size() / MaxLeafSize + 1));
    // Halving from a power of two, the leaves lie at most one level below the last partitions.
    _leaves.resize(2 * _partitions.size());
    Split(0, _points, max - min);
}

void KdTree::Split(size_t node, std::span<Point> points, Vec3 extent) {
    constexpr float ToleratedOverlap = 0.1f;
    if (points.size() <= MaxLeafSize) {
        LeafBounds& bounds = _leaves[node];
        bounds = {Vec3(MaxFloat), Vec3(-MaxFloat)};
        for (const Point& point : points) {
            const Vec3 position(point.position[0], point.position[1], point.position[2]);
            bounds.min = Min(bounds.min, position);
            bounds.max = Max(bounds.max, position);
        }
        return;
    }

    const int axis = extent.x == MaxComponent(extent) ? 0 : extent.z >= extent.y ? 2 : 1;
    const std::span<Point> low = points.first(points.size() / 2);
    const std::span<Point> high = points.subspan(low.size());
    Partition partition{axis, -MaxFloat, MaxFloat};
    for (const Point& point : low) partition.lowEnd = Max(partition.lowEnd, point.position[axis]);
    for (const Point& point : high) partition.highStart = Min(partition.highStart, point.position[axis]);

    if (partition.lowEnd - partition.highStart > ToleratedOverlap * extent[axis]) {
        std::ranges::nth_element(points, high.begin(), {}, [axis](const Point& point) { return point.position[axis]; });
        partition.lowEnd = partition.highStart = high.front().position[axis];
    }
    _partitions[node] = partition;

    // An estimate is enough to choose the next axis.
    extent[axis] /= 2;
    Split(2 * node + 1, low, extent);
    Split(2 * node + 2, high, extent);
}

template <class Visit>
void KdTree::VisitNear(size_t node, std::span<const Point> points, Vec3 min, Vec3 max, Visit& visit) const {
    if (points.size() <= MaxLeafSize) {
        // Passed by only when clear of the reach by a millimetre, more than the test of a point can round by, so
        // that a point on the surface is found as it was without the bounds.
        constexpr float Clearance = 1e-3f;
        const LeafBounds& bounds = _leaves[node];
        for (int axis = 0; axis < 3; ++axis)
            if (max[axis] + Clearance < bounds.min[axis] || min[axis] - Clearance > bounds.max[axis]) return;
        for (const auto& [position, index] : points) visit(Vec3(position[0], position[1], position[2]), index);
        return;
    }
    const auto [axis, lowEnd, highStart] = _partitions[node];
    const size_t half = points.size() / 2;
    if (min[axis] <= lowEnd) VisitNear(2 * node + 1, points.first(half), min, max, visit);
    if (max[axis] >= highStart) VisitNear(2 * node + 2, points.subspan(half), min, max, visit);
}

// Hits are marked in a bit set, which needs no branch for each point and yields them in order without a sort. The
// set lies on the stack for as many points as the club has: whichever thread a query runs on, even one that never
// asked before, it allocates nothing.
template <class Test>
void KdTree::Collect(Vec3 center, Vec3 reach, Test contains, std::vector<int>& result) const {
    constexpr size_t OnTheStack = 128;
    std::array<uint64_t, OnTheStack> local;
    thread_local std::vector<uint64_t> scratch;
    const size_t words = _points.size() / 64 + 1;
    std::span<uint64_t> marks;
    if (words <= OnTheStack) {
        marks = std::span(local).first(words);
    } else {
        scratch.resize(Max(scratch.size(), words));
        marks = std::span(scratch).first(words);
    }
    std::fill(marks.begin(), marks.end(), 0);
    auto mark = [&](Vec3 point, size_t index) {
        marks[index / 64] |= uint64_t{contains(point - center)} << index % 64;
    };
    VisitNear(0, _points, center - reach, center + reach, mark);

    for (size_t word = 0; word < marks.size(); ++word) {
        for (uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
            result.push_back(static_cast<int>(word * 64) + std::countr_zero(bits));
        }
    }
}

void KdTree::QuerySphere(Vec3 center, float radius, std::vector<int>& result) const {
    const auto contains = [radius](Vec3 offset) { return LengthSquared(offset) <= Square(radius); };
    Collect(center, Vec3(Abs(radius)), contains, result);
}

void KdTree::QueryBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<int>& result) const {
    const Mat3 axes = glm::mat3_cast(rotation);
    const auto contains = [x = axes[0], y = axes[1], z = axes[2], halfExtents](Vec3 offset) -> bool {
        return (std::abs(Dot(offset, x)) <= halfExtents.x) & (std::abs(Dot(offset, y)) <= halfExtents.y) &
               (std::abs(Dot(offset, z)) <= halfExtents.z);
    };
    const Vec3 reach = Abs(axes[0]) * halfExtents.x + Abs(axes[1]) * halfExtents.y + Abs(axes[2]) * halfExtents.z;
    Collect(center, reach, contains, result);
}

}  // namespace fernwick
