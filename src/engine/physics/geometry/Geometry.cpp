/*
 * Turns a collider's sizes and scale into a scaled convex shape and its offset from the object.
 * Capsules and cylinders go through a shared helper that picks the radius and turns the axis,
 * while the two mesh forms keep a share in their mesh.
 */
#include "engine/physics/geometry/Geometry.h"

namespace engine::physics {
namespace {

struct Rod {
    Rod(float unscaledRadius, float height, Axis axis, Vec3 scale) {
        const int along = static_cast<int>(axis);
        // With a radius of 0.5 and scales of 2 and -3 across the axis, this gives 1.5.
        radius = unscaledRadius * Max(Abs(scale[(along + 1) % 3]), Abs(scale[(along + 2) % 3]));
        halfHeight = height * Abs(scale[along]) / 2;
        // Round shapes run along Y, so another axis needs a turn.
        if (axis != Axis::Y) offset.rotation = FromToRotation(Vector::Up, Mat3(1)[along]);
    }

    float radius;
    float halfHeight;
    Pose offset;
};

}  // namespace

Geometry Geometry::Capsule(float radius, float height, Axis axis, Vec3 scale) {
    const Rod rod(radius, height, axis, scale);
    // The height includes both caps. A radius of 0.5 and a height of 0.8 leave -0.1, which makes a
    // sphere.
    return {ConvexShape::Capsule(rod.radius, rod.halfHeight - rod.radius), rod.offset};
}

Geometry Geometry::Cylinder(float radius, float height, Axis axis, Vec3 scale) {
    const Rod rod(radius, height, axis, scale);
    return {ConvexShape::Cylinder(rod.radius, rod.halfHeight), rod.offset};
}

Geometry Geometry::Wrapping(std::shared_ptr<const CollisionMesh> mesh, Vec3 scale) {
    return {ConvexShape::Wrapping(mesh->ConvexHull(), scale), {mesh->GetBounds().center * scale}, mesh, scale};
}

Geometry Geometry::Triangles(std::shared_ptr<const CollisionMesh> mesh, Vec3 scale) {
    constexpr float LeastScale = 1e-3f;
    // Keeps the sign but not a tiny size: -0.0002 becomes -0.001.
    for (int axis = 0; axis < 3; ++axis) scale[axis] = Sign(scale[axis]) * Max(Abs(scale[axis]), LeastScale);
    mesh->TriangleTree();  // Built now, since queries may come from any thread.
    const Bounds& bounds = mesh->GetBounds();
    return {ConvexShape::Box(bounds.extents * scale), {bounds.center * scale}, mesh, scale, true};
}

}  // namespace engine::physics
