#pragma once

#include "engine/physics/CollisionMesh.h"
#include "engine/physics/JointDrive.h"
#include "engine/physics/geometry/ConvexShape.h"

namespace engine::physics {

/// The form of a collider, scaled.
struct Geometry {
    ConvexShape shape;                          ///< For loose triangles, the box around them.
    Pose offset;                                ///< Of the shape from the collider's object, in metres.
    std::shared_ptr<const CollisionMesh> mesh;  ///< Kept alive for a hull too.
    Vec3 meshScale = Vector::One;
    bool isTriangles = false;

    /// These two stay round: the radius takes the greater of the scales across the axis.
    static Geometry Capsule(float radius, float height, Axis axis, Vec3 scale);
    static Geometry Cylinder(float radius, float height, Axis axis, Vec3 scale);
    static Geometry Wrapping(std::shared_ptr<const CollisionMesh> mesh, Vec3 scale);
    static Geometry Triangles(std::shared_ptr<const CollisionMesh> mesh, Vec3 scale);

    bool operator==(const Geometry&) const = default;
};

}  // namespace engine::physics
