#pragma once

#include "engine/physics/Query.h"
#include "engine/physics/simulation/Broadphase.h"

namespace engine::physics {

/// A shape that asks questions of the world. Any number of threads may ask at once while nothing changes. Answers
/// come nearest first, and the older collider first among equals. What is not finite is logged and finds nothing.
class Probe {
public:
    /// Casting it casts a ray.
    static Probe Point(Vec3 position) { return {ConvexShape(), {position}}; }
    static Probe Sphere(Vec3 center, float radius);
    static Probe Capsule(Vec3 start, Vec3 end, float radius);
    static Probe Box(const Pose& pose, Vec3 halfExtents);

    /// Both fill the front of the buffer and return how much of it.
    int Cast(const Broadphase& world, Vec3 direction, float maxDistance, const QueryFilter& filter,
             std::span<RaycastHit> hits) const;
    int Overlap(const Broadphase& world, const QueryFilter& filter, std::span<Ref<Collider>> found) const;
    std::optional<RaycastHit> CastAgainst(const Fixture& fixture, Vec3 direction, float maxDistance) const;
    /// The colliders whose boxes meet the box, oldest first, whatever their shapes.
    static int OverlapBounds(const Broadphase& world, const Bounds& bounds, const QueryFilter& filter,
                             std::span<Ref<Collider>> found);

private:
    Probe(const ConvexShape& shape, const Pose& pose, bool isFinite = true)
        : _shape(shape), _pose(pose), _isFinite(isFinite) {}

    bool IsSound(Vec3 motion) const;
    std::optional<RaycastHit> Hit(const Fixture& fixture, Vec3 motion) const;

    ConvexShape _shape;
    Pose _pose;
    bool _isFinite;
};

}  // namespace engine::physics
