#include "game/spatial/distance/KdTree.h"

#include <array>
#include <cstring>

namespace fernwick {

namespace {

/// Four floats in one register, on any processor, and the four answers of a comparison of them: all ones or none.
using Lanes = float __attribute__((vector_size(16)));
using Picks = int __attribute__((vector_size(16)));
constexpr size_t Width = 4;

Lanes Spread(float value) { return Lanes{value, value, value, value}; }

Lanes LoadLanes(const float* from) {
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

/// As `std::abs` does, by clearing the sign.
Lanes AbsLanes(Lanes lanes) {
    Picks bits;
    std::memcpy(&bits, &lanes, sizeof bits);
    bits &= Picks{} + 0x7fffffff;
    std::memcpy(&lanes, &bits, sizeof lanes);
    return lanes;
}

/// One bit a lane, the first lane lowest.
unsigned BitsOf(Picks picks) {
#if defined(__SSE__)
    Lanes signs;
    std::memcpy(&signs, &picks, sizeof signs);
    return static_cast<unsigned>(__builtin_ia32_movmskps(signs));
#else
    return static_cast<unsigned>((picks[0] & 1) | (picks[1] & 2) | (picks[2] & 4) | (picks[3] & 8));
#endif
}

}  // namespace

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

    for (std::vector<float>* axis : {&_xs, &_ys, &_zs}) axis->resize(_points.size() + Width - 1);
    for (size_t i = 0; i < _points.size(); ++i) {
        _xs[i] = _points[i].position[0];
        _ys[i] = _points[i].position[1];
        _zs[i] = _points[i].position[2];
    }
}

void KdTree::Split(size_t node, std::span<Point> points, Vec3 extent) {
    constexpr float ToleratedOverlap = 0.1f;
    if (points.size() <= MaxLeafSize) {
        Vec3 min(MaxFloat), max(-MaxFloat);
        for (const Point& point : points) {
            const Vec3 position(point.position[0], point.position[1], point.position[2]);
            min = Min(min, position);
            max = Max(max, position);
        }
        _leaves[node] = {{min.x, min.y, min.z, 0}, {max.x, max.y, max.z, 0}};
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
void KdTree::VisitNear(Vec3 min, Vec3 max, Visit& visit) const {
    // Walked with a stack of its own rather than by calls: most of a query's nodes are passed by at once.
    struct Range {
        size_t node, first, count;
    };
    // One range waits at most for each level above the one in hand.
    std::array<Range, 64> waiting;
    size_t waitingCount = 0;
    // A leaf is passed by only when clear of the reach by a millimetre, more than the test of a point can round by, so
    // that a point on the surface is found as it was without the bounds. The fourth lanes, noughts, are never clear.
    constexpr float Clearance = 1e-3f;
    const Lanes beyondMax{max.x + Clearance, max.y + Clearance, max.z + Clearance, 0};
    const Lanes beyondMin{min.x - Clearance, min.y - Clearance, min.z - Clearance, 0};
    Range range{0, 0, _points.size()};
    while (true) {
        bool goesOn = false;
        if (range.count <= MaxLeafSize) {
            const LeafBounds& bounds = _leaves[range.node];
            const Picks clear = (beyondMax < LoadLanes(bounds.min)) | (beyondMin > LoadLanes(bounds.max));
            if (BitsOf(clear) == 0) visit(range.first, range.count);
        } else {
            const auto [axis, lowEnd, highStart] = _partitions[range.node];
            const size_t half = range.count / 2;
            const Range low{2 * range.node + 1, range.first, half};
            const Range high{2 * range.node + 2, range.first + half, range.count - half};
            const bool reachesLow = min[axis] <= lowEnd, reachesHigh = max[axis] >= highStart;
            if (reachesLow && reachesHigh) waiting[waitingCount++] = high;
            if (reachesLow || reachesHigh) {
                range = reachesLow ? low : high;
                goesOn = true;
            }
        }
        if (goesOn) continue;
        if (waitingCount == 0) return;
        range = waiting[--waitingCount];
    }
}

// A leaf's points are tested four at a time, each lane by the same steps as a point alone, so that a point on the
// surface is found as it would be one by one. Hits are marked in a bit set, which yields them in order without a
// sort. The set lies on the stack for as many points as the club has: whichever thread a query runs on, even one that
// never asked before, it allocates nothing.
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
    const Lanes x = Spread(center.x), y = Spread(center.y), z = Spread(center.z);
    auto mark = [&](size_t first, size_t count) {
        for (size_t start = first; start < first + count; start += Width) {
            unsigned hits =
                BitsOf(contains(LoadLanes(&_xs[start]) - x, LoadLanes(&_ys[start]) - y, LoadLanes(&_zs[start]) - z));
            // The lanes past the leaf's end read its neighbour's points, or the padding.
            if (const size_t left = first + count - start; left < Width) hits &= (1u << left) - 1;
            for (; hits != 0; hits &= hits - 1) {
                const size_t index = static_cast<size_t>(_points[start + std::countr_zero(hits)].index);
                marks[index / 64] |= uint64_t{1} << index % 64;
            }
        }
    };
    VisitNear(center - reach, center + reach, mark);

    for (size_t word = 0; word < marks.size(); ++word) {
        for (uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
            result.push_back(static_cast<int>(word * 64) + std::countr_zero(bits));
        }
    }
}

void KdTree::QuerySphere(Vec3 center, float radius, std::vector<int>& result) const {
    const auto contains = [squared = Spread(Square(radius))](Lanes x, Lanes y, Lanes z) {
        return x * x + y * y + z * z <= squared;
    };
    Collect(center, Vec3(Abs(radius)), contains, result);
}

void KdTree::QueryBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<int>& result) const {
    const Mat3 axes = glm::mat3_cast(rotation);
    // Each lane as `Dot` sums, in the same order.
    struct Along {
        Lanes x, y, z, half;
        Lanes Reach(Lanes offsetX, Lanes offsetY, Lanes offsetZ) const {
            return AbsLanes(offsetX * x + offsetY * y + offsetZ * z);
        }
    };
    std::array<Along, 3> along;
    for (int i = 0; i < 3; ++i)
        along[i] = {Spread(axes[i].x), Spread(axes[i].y), Spread(axes[i].z), Spread(halfExtents[i])};
    const auto contains = [&along](Lanes x, Lanes y, Lanes z) {
        return (along[0].Reach(x, y, z) <= along[0].half) & (along[1].Reach(x, y, z) <= along[1].half) &
               (along[2].Reach(x, y, z) <= along[2].half);
    };
    const Vec3 reach = Abs(axes[0]) * halfExtents.x + Abs(axes[1]) * halfExtents.y + Abs(axes[2]) * halfExtents.z;
    Collect(center, reach, contains, result);
}

}  // namespace fernwick
