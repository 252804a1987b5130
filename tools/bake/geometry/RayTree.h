#pragma once

#include <optional>

#include "bake/geometry/PolyMesh.h"

namespace bake {

/// Triangles in a tree of boxes, for casting many rays.
class RayTree {
public:
    struct Hit {
        float distance;
        Vec3 normal;  ///< The surface's shading normal there.
        bool fromBehind;
    };

    explicit RayTree(const std::vector<const PolyMesh*>& meshes);

    std::optional<Hit> Cast(const Ray& ray, float maxDistance) const;

private:
    struct Triangle {
        Vec3 corner, first, second;  ///< One corner and the edges from it.
        std::array<Vec3, 3> normals;

        Vec3 Middle() const { return corner + (first + second) / 3.0f; }
    };

    /// Nodes lie in the order of a walk: a branch's first child comes straight after it.
    struct Node {
        Vec3 low, high;
        int begin, end;  ///< Its triangles; none for a branch.
        int next;        ///< The first node that is not beneath it.
    };

    void Build(int begin, int end);

    std::vector<Triangle> _triangles;
    std::vector<Node> _nodes;
};

}  // namespace bake
