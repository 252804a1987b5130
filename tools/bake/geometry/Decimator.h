#pragma once

#include <queue>

#include "bake/geometry/SurfaceNets.h"

namespace bake {

/// What the shape alone does not say about where triangles are needed.
struct DetailHint {
    float density = 1;  ///< 2 asks for about twice as many triangles here.
    Vec3 motion;        ///< Points that move differently, such as either side of an elbow, differ in this by about 1.
};

/// Reduces a closed surface by collapsing its cheapest edges, measured by quadric error.
///
/// meshoptimizer keeps a shape just as well, but knows only the rest pose: it leaves an arm as a few long slivers
/// with no ring of vertices at the elbow. This one pays for uneven triangles and for merging what moves apart.
class Decimator {
public:
    Decimator(IndexedSurface surface, std::span<const DetailHint> hints);

    /// May be called again with a smaller budget.
    IndexedSurface ReduceTo(int triangles);

private:
    /// The squared distance to a set of planes and points: x·Ax - 2b·x + c.
    struct Quadric {
        glm::dmat3 a{0};
        glm::dvec3 b;
        double c = 0;

        void Add(const Quadric& other);
        void AddTerm(const glm::dmat3& metric, glm::dvec3 point);
    };

    struct Node {
        Quadric error;
        double weight = 0;
        Vec3 motion;
        std::vector<int> triangles;
        int version = 0;
    };

    struct Collapse {
        float cost;
        int kept, dropped, versions;
        Vec3 position;
        int refusals = 0;

        bool operator<(const Collapse& other) const { return cost > other.cost; }
    };

    void QueueAllEdges();
    void Queue(int a, int b);
    std::vector<int> Neighbours(int node) const;
    bool Pinches(const Collapse& collapse) const;
    bool Folds(const Collapse& collapse) const;
    void Remove(int triangle);
    void RemoveFlaps(int node);
    void Apply(const Collapse& collapse);
    IndexedSurface Compacted() const;

    IndexedSurface _surface;
    std::vector<Node> _nodes;
    std::priority_queue<Collapse> _queue;
    int _triangleCount;
    float _highestCost = 0;
};

}  // namespace bake
