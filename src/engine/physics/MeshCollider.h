#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

/// The convex hull of a mesh, or its loose triangles. Triangles have no inside and never meet other triangles, so
/// they are for scenery; a thing that tumbles should be convex. Without a mesh it is only a speck.
class MeshCollider final : public Collider {
public:
    static void Describe(Schema<MeshCollider>& schema);

    const Asset<CollisionMesh>& GetMesh() const { return _mesh; }
    void SetMesh(Asset<CollisionMesh> mesh) { Change(_mesh, mesh, "mesh"); }
    bool IsConvex() const { return _convex || (_mesh && _mesh->TriangleCount() == 0); }
    void SetConvex(bool convex) { Change(_convex, convex, "hull"); }

private:
    physics::Geometry GeometryAt(Vec3 scale) const override;

    Asset<CollisionMesh> _mesh;  ///< A model's address, or {"points": [...], "triangles": [...]}.
    bool _convex = false;
};

}  // namespace engine
