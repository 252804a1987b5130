#pragma once

#include <array>
#include <span>

#include "engine/base/Geometry.h"
#include "engine/base/Pose.h"

namespace engine::physics {

struct Hull;

/// The part of a shape that faces some direction: a point, an edge, or a flat polygon.
struct Feature {
    static constexpr int MaxCorners = 12;

    std::array<Vec3, MaxCorners> corners;
    int count = 0;
    Vec3 normal;  ///< Of a polygon only.

    bool IsPolygon() const { return count > 2; }
    void Add(Vec3 corner) { corners[count++] = corner; }
};

/// How a solid's volume lies in its own space.
struct VolumeMoments {
    float volume = 0;
    Vec3 centroid;
    Mat3 spread{0};  ///< Covariance about the centroid.
};

/// A convex solid about its own origin, already scaled; round ones run along Y. It is a core with a skin of some
/// thickness, because the distance between two cores that stay apart is far cheaper and steadier to find than the
/// depth of an overlap. Cheap to copy: it only points at a hull or a triangle's corners.
class ConvexShape {
public:
    enum class Kind { Sphere, Capsule, Box, Cylinder, Hull, Triangle };

    /// Metres. Solids are never made smaller than this from their centre, whatever their scale.
    static constexpr float MinExtent = 0.001f;

    /// A point.
    ConvexShape() = default;
    static ConvexShape Sphere(float radius);
    /// `halfLength` runs from the middle to the centre of one cap.
    static ConvexShape Capsule(float radius, float halfLength);
    static ConvexShape Box(Vec3 extents);
    static ConvexShape Cylinder(float radius, float halfHeight);
    static ConvexShape Wrapping(const Hull& hull, Vec3 scale);
    static ConvexShape Triangle(const std::array<Vec3, 3>& corners);

    Kind GetKind() const { return _kind; }
    bool IsRound() const { return _kind == Kind::Sphere || _kind == Kind::Capsule || _kind == Kind::Cylinder; }
    /// Half the size of its bounds. Not for triangles, which do not lie about their origin.
    Vec3 Extents() const { return _extents; }
    float Skin() const { return _skin; }
    const std::array<Vec3, 3>& Corners() const { return *_corners; }
    /// How far a turn of one radian about its origin can carry its surface outwards.
    float TurningReach() const { return _kind == Kind::Sphere ? 0 : Length(_extents); }

    /// The furthest point in a direction: of the core, and of the surface. The latter needs a unit direction.
    Vec3 CoreSupport(Vec3 direction) const;
    Vec3 Support(Vec3 direction) const;
    Feature FeatureTowards(Vec3 direction) const;

    Bounds BoundsAt(const Pose& pose) const;
    VolumeMoments Moments() const;

    bool operator==(const ConvexShape&) const = default;

private:
    ConvexShape(Kind kind, Vec3 extents, float skin) : _kind(kind), _extents(extents), _skin(skin) {}

    Feature BoxFace(Vec3 direction) const;
    Feature CylinderFeature(Vec3 direction) const;
    Feature HullFace(Vec3 direction) const;

    Kind _kind = Kind::Sphere;
    Vec3 _extents;
    float _skin = 0;
    const Hull* _hull = nullptr;
    Vec3 _hullScale;
    const std::array<Vec3, 3>* _corners = nullptr;
};

/// The index of the greatest component.
inline int MajorAxis(Vec3 v) { return v.x >= v.y && v.x >= v.z ? 0 : v.y >= v.z ? 1 : 2; }

/// Unlike Normalized, right for the tiny vectors that contact geometry is full of.
inline Vec3 UnitOr(Vec3 v, Vec3 fallback) {
    const float squared = LengthSquared(v);
    return squared > 1e-20f ? v / std::sqrt(squared) : fallback;
}

}  // namespace engine::physics
