#include "engine/physics/geometry/Separation.h"

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/geometry/BulletMath.h"

namespace engine::physics {
namespace {

using Kind = ConvexShape::Kind;

/// Shows the core of a solid to Bullet, in centimetres about a nearby origin. Its tolerances are absolute, and in
/// metres it would take any two corners of a bottle cap for the same point.
class BulletCore final : public btConvexInternalShape {
public:
    static constexpr float UnitsPerMetre = 100;

    BulletCore(const Solid& solid, Vec3 origin)
        : _shape(solid.shape), _axes(glm::mat3_cast(solid.pose.rotation)), _position(solid.pose.position - origin) {
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
    }

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override {
        return ToBullet((_position + _axes * _shape.CoreSupport(FromBullet(direction) * _axes)) * UnitsPerMetre);
    }
    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* points,
                                                           int count) const override {
        for (int i = 0; i < count; ++i) points[i] = localGetSupportingVertexWithoutMargin(directions[i]);
    }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "Core"; }

private:
    const ConvexShape& _shape;
    Mat3 _axes;
    Vec3 _position;
};

Vec3 SupportOf(const Solid& solid, Vec3 direction) {
    return solid.pose.TransformPoint(solid.shape.Support(solid.pose.InverseTransformDirection(direction)));
}

/// For the rare pair that is too symmetrical or too flat for Bullet to find a depth.
Separation SeparateAlongOwnAxes(const Solid& first, const Solid& second) {
    Separation best{-Infinity};
    for (const Pose& pose : {first.pose, second.pose}) {
        for (const Vec3& axis : {pose.Up(), -pose.Up(), pose.Right(), -pose.Right(), pose.Forward(), -pose.Forward()}) {
            if (const Separation along = SeparateAlong(first, second, axis); along.gap > best.gap) best = along;
        }
    }
    return best;
}

/// Bullet's search for the nearest points of two cores, which tells too whether they lie in each other.
struct CoreSearch {
    CoreSearch(const Solid& first, const Solid& second)
        : origin(first.pose.position),
          a(first, origin),
          b(second, origin),
          guess(ToBullet(UnitOr(origin - second.pose.position, Vector::Up))) {
        result.status = btGjkEpaSolver2::sResults::GJK_Failed;
        apart =
            btGjkEpaSolver2::Distance(&a, btTransform::getIdentity(), &b, btTransform::getIdentity(), guess, result);
    }

    bool Found() const { return Abs(result.normal.length2() - 1) < 0.01f && IsFinite(FromBullet(result.witnesses[1])); }
    bool Inside() const { return !apart && result.status == btGjkEpaSolver2::sResults::Penetrating; }

    Vec3 origin;
    BulletCore a, b;
    btVector3 guess;
    btGjkEpaSolver2::sResults result;
    bool apart = false;
};

Separation SeparateCores(const Solid& first, const Solid& second) {
    CoreSearch search(first, second);
    const bool found =
        search.apart || btGjkEpaSolver2::Penetration(&search.a, btTransform::getIdentity(), &search.b,
                                                     btTransform::getIdentity(), search.guess, search.result, false);
    if (!found || !search.Found()) return SeparateAlongOwnAxes(first, second);
    const btGjkEpaSolver2::sResults& result = search.result;
    const Vec3 normal = FromBullet(result.normal);
    return {result.distance / BulletCore::UnitsPerMetre - first.shape.Skin() - second.shape.Skin(), normal,
            search.origin + FromBullet(result.witnesses[1]) / BulletCore::UnitsPerMetre + normal * second.shape.Skin()};
}

Separation FromNearestPoint(Vec3 point, Vec3 nearest, Vec3 fallbackNormal, float skin) {
    const Vec3 normal = UnitOr(point - nearest, fallbackNormal);
    return {Distance(point, nearest) - skin, normal, nearest + normal * skin};
}

/// `outside` says how far the point lies beyond each pair of faces, whose outward normals are the columns of `faces`.
Separation FromFaces(Vec3 point, Vec3 outside, const Mat3& faces) {
    const int nearest = MajorAxis(outside);
    const Vec3 offset = faces * Max(outside, Vector::Zero);
    const float gap = outside[nearest] > 0 ? Length(offset) : outside[nearest];
    const Vec3 normal = UnitOr(offset, faces[nearest]);
    return {gap, normal, point - normal * gap};
}

/// In the shape's own space. For all shapes but hulls.
Separation SeparatePoint(Vec3 point, const ConvexShape& shape) {
    const Vec3 extents = shape.Extents();
    const Vec3 upOrDown(0, Sign(point.y), 0);
    switch (shape.GetKind()) {
        case Kind::Box:
            return FromFaces(point, Abs(point) - extents, {{Sign(point.x), 0, 0}, upOrDown, {0, 0, Sign(point.z)}});
        case Kind::Cylinder:
            return FromFaces(point, {Length(Flat(point)) - extents.x, Abs(point.y) - extents.y, -Infinity},
                             {UnitOr(Flat(point), Vector::Right), upOrDown, Vector::Zero});
        case Kind::Triangle: {
            const auto& [a, b, c] = shape.Corners();
            return FromNearestPoint(point, ClosestPointOnTriangle(point, a, b, c),
                                    UnitOr(Cross(b - a, c - a), Vector::Up), 0);
        }
        default: {
            const float halfLength = extents.y - shape.Skin();
            return FromNearestPoint(point, {0, Clamp(point.y, -halfLength, halfLength), 0}, Vector::Right,
                                    shape.Skin());
        }
    }
}

std::optional<Separation> SeparateSphere(const Solid& sphere, const Solid& other) {
    if (sphere.shape.GetKind() != Kind::Sphere || other.shape.GetKind() == Kind::Hull) return {};
    const Separation local = SeparatePoint(other.pose.InverseTransformPoint(sphere.pose.position), other.shape);
    return Separation{local.gap - sphere.shape.Skin(), other.pose.TransformDirection(local.normal),
                      other.pose.TransformPoint(local.onSecond)};
}

/// Most things lie on a floor, a table or a plate. When the lowest point of a solid is over such a face, and no deeper
/// in it than it is far from its border, that face's normal is the exact answer and no search is needed.
std::optional<Separation> SeparateFromFlatFace(const Solid& solid, const Solid& base) {
    const bool isBox = base.shape.GetKind() == Kind::Box;
    if ((!isBox && base.shape.GetKind() != Kind::Cylinder) || solid.shape.GetKind() == Kind::Triangle) return {};

    const Vec3 extents = base.shape.Extents();
    const Vec3 center = base.pose.InverseTransformPoint(solid.pose.position);
    const int axis = isBox ? MajorAxis(Abs(center) - extents) : 1;
    Vec3 face;
    face[axis] = Sign(center[axis]);

    const Vec3 normal = base.pose.TransformDirection(face);
    const Vec3 lowest = SupportOf(solid, -normal);
    const Vec3 local = base.pose.InverseTransformPoint(lowest);
    const float gap = Dot(local, face) - extents[axis];

    Vec3 room = isBox ? extents - Abs(local) : Vec3(extents.x - Length(Flat(local)));
    room[axis] = extents[axis];
    if (MinComponent(room) < Max(-gap, 0)) return {};
    return Separation{gap, normal, lowest - normal * gap};
}

}  // namespace

Separation SeparateAlong(const Solid& first, const Solid& second, Vec3 normal) {
    const Vec3 onFirst = SupportOf(first, -normal);
    const float gap = Dot(onFirst - SupportOf(second, normal), normal);
    return {gap, normal, onFirst - normal * gap};
}

Separation Separate(const Solid& first, const Solid& second) {
    for (const auto shortcut : {SeparateSphere, SeparateFromFlatFace}) {
        if (const auto found = shortcut(first, second)) return *found;
        if (const auto found = shortcut(second, first)) return found->Flipped();
    }
    return SeparateCores(first, second);
}

std::optional<float> OverlapOf(const Solid& first, const Solid& second) {
    const auto within = [](float gap) { return gap <= 0 ? std::optional(gap) : std::nullopt; };
    for (const auto shortcut : {SeparateSphere, SeparateFromFlatFace}) {
        if (const auto found = shortcut(first, second)) return within(found->gap);
        if (const auto found = shortcut(second, first)) return within(found->gap);
    }
    const CoreSearch search(first, second);
    if (search.apart && search.Found()) {
        return within(search.result.distance / BulletCore::UnitsPerMetre - first.shape.Skin() - second.shape.Skin());
    }
    // Cores in each other overlap by more than their skins; the depth is the costly part of the search.
    if (search.Inside()) return std::numeric_limits<float>::quiet_NaN();
    return within(SeparateCores(first, second).gap);
}

std::optional<Impact> Sweep(const Solid& first, Vec3 motion, const Solid& second, float clearance) {
    constexpr int MaxAdvances = 32;
    constexpr float Tolerance = 1e-4f;

    // Each advance goes to just short of the plane that parts the two, so it can never pass the surface.
    float fraction = 0;
    for (int advance = 0; advance < MaxAdvances; ++advance) {
        const Separation separation = Separate(first.Moved(motion * fraction), second);
        const float remaining = separation.gap - clearance;
        if (remaining < 0) return Impact{fraction, separation};

        const float closing = -Dot(motion, separation.normal);
        if (closing <= 0 || fraction + remaining / closing > 1) return {};
        if (remaining < Tolerance) {
            const bool grazing = closing < 0.05f * Length(motion);
            return Impact{grazing ? fraction : fraction + remaining / closing, separation};
        }
        fraction += (remaining - Tolerance / 2) / closing;
    }
    return {};
}

}  // namespace engine::physics
