#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Data;
struct AssetAddress;

namespace physics {
class BoundsTree;
struct Hull;
}  // namespace physics

/// The geometry of a `MeshCollider`, shared by all that use it. It never changes once it is made.
class CollisionMesh {
public:
    /// Three indices make a triangle, clockwise from the front. Without indices it can only serve as a convex hull.
    /// Throws for no points, for a point that is not finite and for an index out of range.
    explicit CollisionMesh(std::vector<Vec3> points, std::vector<uint32_t> indices = {}, std::vector<Vec2> uvs = {});
    ~CollisionMesh();

    /// "models/x" is the whole model in its root's space; "models/x#node" is that node's mesh in its own space.
    static std::shared_ptr<CollisionMesh> Load(const AssetAddress& address);
    /// {"points": [[x, y, z], ...], "triangles": [0, 1, 2, ...], "uvs": [[u, v], ...]}; only the points are needed.
    static std::shared_ptr<CollisionMesh> FromData(const Data& data);

    const std::vector<Vec3>& Points() const { return _points; }
    const Bounds& GetBounds() const { return _bounds; }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    std::array<Vec3, 3> Triangle(int index, Vec3 scale = Vector::One) const;
    /// Zero for a mesh without texture coordinates.
    Vec2 TextureCoordAt(int triangle, Vec3 point) const;

    /// These two are built on first use, which must be on the main thread. The tree's items are triangle indices.
    const physics::Hull& ConvexHull() const;
    const physics::BoundsTree& TriangleTree() const;

    /// Whether the point is near no edge of the triangle at which the surface ends or bends. Needs the tree built.
    bool IsInMidSurface(int triangle, Vec3 point) const;

private:
    void FindFlatEdges() const;
    std::vector<Vec3> _points;
    std::vector<uint32_t> _indices;
    std::vector<Vec2> _uvs;
    Bounds _bounds;
    mutable std::unique_ptr<physics::Hull> _hull;
    mutable std::unique_ptr<physics::BoundsTree> _tree;
    mutable std::vector<bool> _flatEdges;  ///< Three for each triangle, each starting at its corner.
};

}  // namespace engine
