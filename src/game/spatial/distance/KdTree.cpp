#include "game/spatial/distance/KdTree.h"

namespace fernwick {

using namespace engine;

void KdTree::Rebuild(std::span<const Vec3> points) {
    _points.clear();
    Vec3 min(MaxFloat), max(-MaxFloat);
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 point = points[i];
        // A point that is nowhere is in no area, and would spoil the ordering.
        if (!IsFinite(point)) continue;
        _points.push_back({{point.x, point.y, point.z}, static_cast<int>(i)});
        min = Min(min, point);
        max = Max(max, point);
    }
    _partitions.resize(std::bit_ceil(_points.size() / MaxLeafSize + 1));
    Split(0, _points, max - min);
}

void KdTree::Split(size_t node, std::span<Point> points, Vec3 extent) {
    if (points.size() <= MaxLeafSize) return;

    const int axis = extent.x == MaxComponent(extent) ? 0 : extent.z >= extent.y ? 2 : 1;
    const size_t half = points.size() / 2;
    std::nth_element(points.begin(), points.begin() + half, points.end(),
                     [axis](const Point& a, const Point& b) { return a.position[axis] < b.position[axis]; });
    _partitions[node] = {axis, points[half].position[axis]};

    // An estimate is enough to choose the next axis.
    extent[axis] /= 2;
    Split(2 * node + 1, points.first(half), extent);
    Split(2 * node + 2, points.subspan(half), extent);
}

template <class Visit>
void KdTree::VisitNear(size_t node, std::span<const Point> points, Vec3 min, Vec3 max, Visit& visit) const {
    if (points.size() <= MaxLeafSize) {
        for (const auto& [position, index] : points) visit(Vec3(position[0], position[1], position[2]), index);
        return;
    }
    const auto [axis, coordinate] = _partitions[node];
    const size_t half = points.size() / 2;
    if (min[axis] <= coordinate) VisitNear(2 * node + 1, points.first(half), min, max, visit);
    if (max[axis] >= coordinate) VisitNear(2 * node + 2, points.subspan(half), min, max, visit);
}

void KdTree::QuerySphere(Vec3 center, float radius, std::vector<int>& result) const {
    auto collect = [&](Vec3 point, int index) {
        if (DistanceSquared(point, center) <= Square(radius)) result.push_back(index);
    };
    VisitNear(0, _points, center - Abs(radius), center + Abs(radius), collect);
}

void KdTree::QueryBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<int>& result) const {
    const Mat3 axes = glm::mat3_cast(rotation);
    auto collect = [&](Vec3 point, int index) {
        const Vec3 offset = point - center;
        const Vec3 local = Abs(Vec3(Dot(offset, axes[0]), Dot(offset, axes[1]), Dot(offset, axes[2])));
        if (local.x <= halfExtents.x && local.z <= halfExtents.z && local.y <= halfExtents.y) result.push_back(index);
    };
    const Vec3 reach = Abs(axes[0]) * halfExtents.x + Abs(axes[1]) * halfExtents.y + Abs(axes[2]) * halfExtents.z;
    VisitNear(0, _points, center - reach, center + reach, collect);
}

}  // namespace fernwick
