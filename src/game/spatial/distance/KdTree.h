#pragma once

#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "game/core/Game.h"

namespace fernwick {

/// Finds the points inside a sphere or a box; the surface counts as inside. Made to be rebuilt every frame: it
/// allocates only when the points grow in number. Queries may run side by side, and append rising indices.
class KdTree {
public:
    void Rebuild(std::span<const Vec3> points);

    void QuerySphere(Vec3 center, float radius, std::vector<int>& result) const;
    void QueryBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<int>& result) const;

private:
    static constexpr size_t MaxLeafSize = 16;

    struct Point {
        float position[3];
        int index;
    };
    /// Node n halves its range of points between nodes 2n + 1 and 2n + 2.
    struct Partition {
        int axis;
        float lowEnd;  ///< The halves may overlap a little.
        float highStart;
    };
    /// What a leaf's points span on every axis. A split bounds a half on its own axis only, so a query that reaches a
    /// leaf along that axis may still pass it by on the other two. Each is followed by a nought, to be read as four.
    struct LeafBounds {
        float min[4];
        float max[4];
    };

    void Split(size_t node, std::span<Point> points, Vec3 extent);
    template <class Visit>
    void VisitNear(Vec3 min, Vec3 max, Visit& visit) const;
    template <class Test>
    void Collect(Vec3 center, Vec3 reach, Test contains, std::vector<int>& result) const;

    std::vector<Point> _points;
    std::vector<Partition> _partitions;
    std::vector<LeafBounds> _leaves;  ///< By node, as the partitions are.
    /// The points' coordinates again, axis by axis in the points' order, so that a leaf's points are tested four at
    /// a time. Each runs a few places past the last point, for the last four of a leaf to read.
    std::vector<float> _xs, _ys, _zs;
};

}  // namespace fernwick
