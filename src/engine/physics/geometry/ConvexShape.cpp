/*
 * Builds convex solids and answers what can be asked of them: the furthest point, the facing
 * feature, the bounds and the moments. The factories clamp sizes first and then split each solid
 * into a core and a skin, so extents include the skin and the core is what is left without it.
 * Hulls and triangles are held by plain pointers, so what they point at must outlive the shape and
 * its copies. Poses enter only in the bounds; the rest works in the shape's own space.
 */
#include "engine/physics/geometry/ConvexShape.h"

#include "engine/physics/geometry/Hull.h"

namespace engine::physics {
namespace {

float SkinFor(Vec3 extents) {
    constexpr float UsualSkin = 0.002f;
    // At most a quarter of the thinnest extent goes to the skin, so the core never vanishes: an
    // extent of 0.001 gives a skin of 0.00025 and leaves 0.00075.
    return Min(UsualSkin, MinComponent(extents) * 0.25f);
}

Vec3 Signs(Vec3 v) { return {Sign(v.x), Sign(v.y), Sign(v.z)}; }

Vec3 CylinderSupport(Vec3 extents, Vec3 direction) {
    // Straight up or down there is no sideways part, and the fallback still gives a point on the
    // rim.
    return WithY(UnitOr(Flat(direction), Vector::Right) * extents.x, Sign(direction.y) * extents.y);
}

Mat3 Diagonal(Vec3 v) { return {{v.x, 0, 0}, {0, v.y, 0}, {0, 0, v.z}}; }

VolumeMoments CapsuleMoments(float radius, float halfLength) {
    const float r2 = Square(radius);
    const float shaft = 2 * Pi * r2 * halfLength;
    const float caps = 4 * Pi * r2 * radius / 3;
    const float across = shaft * r2 / 4 + caps * r2 / 5;
    // A cap's centroid lies 3/8 of the radius beyond its flat side, and twice that is the 0.75 in
    // the cross term. With no shaft, each axis comes to r2 / 5, as for a ball.
    const float along =
        shaft * Square(halfLength) / 3 + caps * (Square(halfLength) + 0.75f * halfLength * radius + r2 / 5);
    return {shaft + caps, {}, Diagonal(Vec3(across, along, across) / (shaft + caps))};
}

}  // namespace

ConvexShape ConvexShape::Sphere(float radius) {
    radius = Max(radius, MinExtent);
    return {Kind::Sphere, Vec3(radius), radius};
}

ConvexShape ConvexShape::Capsule(float radius, float halfLength) {
    // Also catches a negative length, which a capsule shorter than its own width gives.
    if (halfLength < MinExtent) return Sphere(radius);
    radius = Max(radius, MinExtent);
    // Less the skin, the extents are {0, halfLength, 0}: the core is a segment, which is why the
    // core support can treat it as a box.
    return {Kind::Capsule, {radius, halfLength + radius, radius}, radius};
}

ConvexShape ConvexShape::Box(Vec3 extents) {
    // Extents may come in negative from a mirroring scale.
    extents = Max(Abs(extents), Vec3(MinExtent));
    return {Kind::Box, extents, SkinFor(extents)};
}

ConvexShape ConvexShape::Cylinder(float radius, float halfHeight) {
    const Vec3 extents = Max(Vec3(radius, halfHeight, radius), Vec3(MinExtent));
    return {Kind::Cylinder, extents, SkinFor(extents)};
}

ConvexShape ConvexShape::Wrapping(const Hull& hull, Vec3 scale) {
    const Vec3 extents = Max(hull.bounds.extents * Abs(scale), Vec3(MinExtent));
    ConvexShape shape(Kind::Hull, extents, SkinFor(extents));
    shape._hull = &hull;
    // Shrinks the hull so that core and skin together reach the wanted extents: a hull extent of 1
    // at scale 2 gets 1.998, and the skin adds the other 0.002. The signs keep mirroring, and the
    // lower bound on the divisor lets a flat hull through.
    shape._hullScale = Signs(scale) * (extents - shape._skin) / Max(hull.bounds.extents, Vec3(MinExtent));
    return shape;
}

ConvexShape ConvexShape::Triangle(const std::array<Vec3, 3>& corners) {
    ConvexShape shape(Kind::Triangle, {}, 0);
    // Extents and skin stay zero, so the surface is the core itself.
    shape._corners = &corners;
    return shape;
}

Vec3 ConvexShape::CoreSupport(Vec3 direction) const {
    switch (_kind) {
        case Kind::Sphere: return {};
        case Kind::Capsule:
        case Kind::Box: return Signs(direction) * (_extents - _skin);
        case Kind::Cylinder: return CylinderSupport(_extents - _skin, direction);
        // Scaling the direction instead of every point finds the same corner, since Dot(p * s, d)
        // equals Dot(p, d * s).
        case Kind::Hull: return _hull->points[_hull->Furthest(direction * _hullScale)] * _hullScale;
        case Kind::Triangle: break;
    }
    const auto& [a, b, c] = *_corners;
    return (*_corners)[MajorAxis({Dot(a, direction), Dot(b, direction), Dot(c, direction)})];
}

Vec3 ConvexShape::Support(Vec3 direction) const {
    // Boxes and cylinders keep their sharp edges here; core plus skin would round them off.
    if (_kind == Kind::Box) return Signs(direction) * _extents;
    if (_kind == Kind::Cylinder) return CylinderSupport(_extents, direction);
    return CoreSupport(direction) + direction * _skin;
}

Feature ConvexShape::FeatureTowards(Vec3 direction) const {
    Feature feature;
    switch (_kind) {
        case Kind::Box: return BoxFace(direction);
        case Kind::Cylinder: return CylinderFeature(direction);
        case Kind::Hull: return HullFace(direction);
        case Kind::Sphere: feature.Add(direction * _skin); break;
        case Kind::Capsule:
            // Both ends move the same way, which gives the edge of the shaft that faces the
            // direction.
            for (const Vec3& end : {Vector::Up, Vector::Down}) feature.Add(CoreSupport(end) + direction * _skin);
            break;
        case Kind::Triangle:
            for (const Vec3& corner : *_corners) feature.Add(corner);
            feature.normal = UnitOr(Cross(Corners()[1] - Corners()[0], Corners()[2] - Corners()[0]), direction);
            feature.normal *= Sign(Dot(feature.normal, direction));
            break;
    }
    return feature;
}

Feature ConvexShape::BoxFace(Vec3 direction) const {
    const int axis = MajorAxis(Abs(direction));
    Feature face;
    face.normal[axis] = Sign(direction[axis]);
    // The sides are listed in order around the face. For a direction of (0.1, -0.9, 0.2) the
    // normal is (0, -1, 0), and the corners take every pairing of signs in Z and X.
    for (const Vec2& side : {Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
        Vec3 corner = face.normal;
        corner[(axis + 1) % 3] = side.x;
        corner[(axis + 2) % 3] = side.y;
        face.Add(corner * _extents);
    }
    return face;
}

Feature ConvexShape::CylinderFeature(Vec3 direction) const {
    constexpr float Diagonal = 0.70710678f;
    constexpr float NearlyLevel = 0.02f;
    Feature feature;
    // More than 45 degrees away from the axis, the side faces the direction: an upright edge of
    // two points, with no normal.
    if (Abs(direction.y) < Diagonal) {
        const Vec3 rim = CylinderSupport(_extents, direction);
        feature.Add(WithY(rim, _extents.y));
        feature.Add(WithY(rim, -_extents.y));
        return feature;
    }

    // The cap is an octagon with one corner on the lowest point of the rim, so that a tilted plate rolls smoothly.
    // When it is level that point is anywhere, and a fixed octagon keeps the contacts still.
    const bool level = LengthSquared(Flat(direction)) < Square(NearlyLevel);
    Vec3 spoke = (level ? Vector::Right : glm::normalize(Flat(direction))) * _extents.x;
    feature.normal = {0, Sign(direction.y), 0};
    for (int i = 0; i < 8; ++i) {
        feature.Add(spoke + feature.normal * _extents.y);
        // Turns the spoke by 45 degrees about Y: (r, 0, 0) becomes (0.707r, 0, 0.707r), then (0,
        // 0, r).
        spoke = Vec3(spoke.x - spoke.z, 0, spoke.x + spoke.z) * Diagonal;
    }
    return feature;
}

Feature ConvexShape::HullFace(Vec3 direction) const {
    const int tip = _hull->Furthest(direction * _hullScale);
    const Hull::Face* best = nullptr;
    Feature feature;
    for (const int index : _hull->facesAtPoint[tip]) {
        // Normals divide by the scale where points multiply by it, or they would lean off their
        // face under an uneven scale. Only faces that meet at the tip are compared.
        const Vec3 normal = glm::normalize(_hull->faces[index].normal / _hullScale);
        if (best && Dot(normal, direction) <= Dot(feature.normal, direction)) continue;
        best = &_hull->faces[index];
        feature.normal = normal;
    }
    if (!best) {
        // Its points lie on a line.
        for (const Vec3& end : std::span(_hull->points).first(Min(_hull->points.size(), 2u)))
            feature.Add(end * _hullScale + direction * _skin);
        return feature;
    }

    // A face with too many corners is thinned out evenly, starting at the tip so that the tip is kept.
    const int total = static_cast<int>(best->corners.size());
    const int kept = Min(total, Feature::MaxCorners);
    const auto start = std::ranges::find(best->corners, tip) - best->corners.begin();
    for (int i = 0; i < kept; ++i) {
        // With 20 corners and 12 kept, the steps from the tip are 0, 1, 3, 5, 6, 8 and so on to
        // 18. With 12 or fewer, each corner is taken once.
        feature.Add(_hull->points[best->corners[(start + i * total / kept) % total]] * _hullScale + direction * _skin);
    }
    return feature;
}

Bounds ConvexShape::BoundsAt(const Pose& pose) const {
    if (_kind == Kind::Sphere) return {pose.position, _extents};
    const Mat3 axes = glm::mat3_cast(pose.rotation);
    if (_kind == Kind::Capsule) return {pose.position, Abs(axes[1]) * (_extents.y - _skin) + _skin};
    if (_kind == Kind::Cylinder) {
        // A disc of radius r with normal n reaches r * sqrt(1 - n.x * n.x) along X, and likewise
        // along the others. The clamp keeps rounding from putting a negative number under the
        // root.
        return {pose.position,
                Abs(axes[1]) * _extents.y + glm::sqrt(Max(1.0f - axes[1] * axes[1], Vector::Zero)) * _extents.x};
    }
    return {pose.position, Abs(axes[0]) * _extents.x + Abs(axes[1]) * _extents.y + Abs(axes[2]) * _extents.z};
}

VolumeMoments ConvexShape::Moments() const {
    const Vec3 squares = _extents * _extents;
    switch (_kind) {
        case Kind::Sphere:
        case Kind::Capsule: return CapsuleMoments(_skin, _extents.y - _skin);
        case Kind::Cylinder: return {2 * Pi * squares.x * _extents.y, {}, Diagonal(squares / Vec3(4, 3, 4))};
        case Kind::Hull: {
            const Mat3 scale = Diagonal(_hullScale);
            // The floor keeps a flat hull's volume above zero for whoever divides by it.
            const float volume = Max(_hull->volume * Abs(glm::determinant(scale)), MinExtent * Square(MinExtent));
            return {volume, _hull->centroid * _hullScale, scale * _hull->spread * scale};
        }
        default: return {8 * _extents.x * _extents.y * _extents.z, {}, Diagonal(squares / 3.0f)};
    }
}

}  // namespace engine::physics
