/*
 * Reshapes the meshes of an item's pieces by moving their vertices. The pieces are taken back into
 * the item's space and measured together, then sliced so that there are vertices to move, and sent
 * through a list of point maps, each working on the result of the one before. Sticking comes last,
 * back in model space, because it casts rays at the earlier pieces.
 */
#include "bake/models/Deformers.h"

#include "bake/geometry/RayTree.h"
#include "engine/base/Noise.h"

namespace bake {
namespace {

constexpr std::array DeformerFields{"divide", "puff", "taper", "twist", "bend", "rough", "wrap", "stick"};

int ReadAxis(const Value& value, int fallback) { return value.IsGiven() ? value.Choice({"x", "y", "z"}) : fallback; }

/// The slices that the item asks for, or else enough for its deformers to show.
Vec3i ReadSlices(Fields& item, int along, float detail) {
    Vec3 slices(1);
    if (item.Has("puff") && item.Has("box")) slices = Vec3(2);
    // Later lines replace what earlier ones chose, and a given "divide" replaces them all.
    if (item.Has("twist") || item.Has("bend")) slices[along] = 5;
    if (item.Has("stick") && item.Has("quad")) slices = {3, 3, 1};
    if (item.Has("wrap") && !item.Has("text")) slices.x = 6;
    slices = item["divide"].Triple(slices);
    if (MinComponent(slices) < 1 || MaxComponent(slices) > 128) item["divide"].Fail("must be from 1 to 128");
    // Detail can thin the slices but not add any: 6 slices become 3 at a detail of 0.5, and stay 6
    // at 2.
    return glm::round(slices * Min(detail, 1.0f));
}

// Each axis is damped by the other two, so the middle of a face moves by the whole amount while
// the edges stay put. At (1, 0, 0) the X factor is 1; at (1, 1, 0) every factor comes to 0.
PointMap Puff(Vec3 amount, const Bounds& bounds) {
    return [=](Vec3 point) {
        const Vec3 at = SafeDivide(point - bounds.center, bounds.extents), middling = 1.0f - at * at;
        return point + amount * at * Vec3(middling.y * middling.z, middling.x * middling.z, middling.x * middling.y);
    };
}

// 0 at the low end of the bounds and 1 at the high end.
float Fraction(const Bounds& bounds, Vec3 point, int axis) {
    return SafeDivide(point - bounds.Min(), bounds.Size())[axis];
}

// The low end keeps its size and the high end gets `endScale`, whose two numbers go to the other
// axes in order: X and Z when `along` is Y. With 0.5 the middle is scaled by 0.75.
PointMap Taper(Vec2 endScale, const Bounds& bounds, int along) {
    return [=](Vec3 point) {
        const Vec2 scale = LerpUnclamped(Vec2(1), endScale, Fraction(bounds, point, along));
        for (int axis = 0, across = 0; axis < 3; ++axis) {
            if (axis != along) point[axis] = LerpUnclamped(bounds.center[axis], point[axis], scale[across++]);
        }
        return point;
    };
}

// Turns about the axis through the item's origin, not through the middle of the bounds. The low
// end stays unturned.
PointMap Twist(float degrees, const Bounds& bounds, int along) {
    return [=](Vec3 point) { return AngleAxis(degrees * Fraction(bounds, point, along), Mat3()[along]) * point; };
}

/// Rolls the `along` axis up round a centre that lies `radius` away on the `toward` axis. The origin stays put.
PointMap Curl(float radius, int along, int toward) {
    // Points at `toward` = 0 keep their distances along the curve. With a radius of 2, a point at
    // `along` = pi turns by a quarter and ends at 2 on both axes.
    return [=](Vec3 point) {
        const float angle = point[along] / radius, arm = radius - point[toward];
        point[along] = arm * std::sin(angle);
        point[toward] = radius - arm * std::cos(angle);
        return point;
    };
}

// The noise depends on nothing but the position, so vertices that coincide move together and no
// seam opens.
PointMap Roughen(float amount, const Bounds& bounds, uint32_t seed) {
    const float frequency = 2.3f / MaxComponent(bounds.extents), shift = float(seed % 997) * 0.37f;
    return [=](Vec3 point) {
        const Vec3 p = point * frequency + shift;
        return point + amount * Vec3(SignedNoise(p.y + p.x / 2, p.z), SignedNoise(p.z + p.y / 2, p.x + 7.3f),
                                     SignedNoise(p.x + p.z / 2, p.y + 3.1f));
    };
}

std::vector<PointMap> ReadWarps(Fields& item, const Bounds& bounds, int along) {
    std::vector<PointMap> warps;
    if (item.Has("puff")) warps.push_back(Puff(item["puff"].Triple(), bounds));
    if (item.Has("taper")) warps.push_back(Taper(item["taper"].Pair(), bounds, along));
    if (item.Has("twist")) warps.push_back(Twist(item["twist"].Number(), bounds, along));
    const int toward = ReadAxis(item["toward"], along == 2 ? 1 : 2);
    // The radius is chosen so that the whole length spans the angle: a length of 2 bent by 90
    // degrees gets a radius of about 1.27. An angle of zero would divide by zero, so it adds no
    // warp.
    if (const float angle = item["bend"].Number(0) * DegToRad; angle != 0) {
        if (toward == along || bounds.extents[along] == 0) item["bend"].Fail("has no length to bend along");
        warps.push_back(Curl(bounds.Size()[along] / angle, along, toward));
    }
    if (item.Has("rough")) warps.push_back(Roughen(item["rough"].Number(), bounds, item.Object().Variables().Seed()));
    if (item.Has("wrap")) {
        const float radius = item["wrap"].Positive();
        // The negative radius curls the ends towards -Z, and the added radius puts the centre on
        // the origin, so z = 0 ends up on a cylinder round the Y axis.
        warps.push_back([radius, curl = Curl(-radius, 0, 2)](Vec3 point) { return curl(point) + Vec3(0, 0, radius); });
    }
    return warps;
}

/// Drops each vertex along the item's -Z, so that the item's z = 0 comes to lie `lift` above the surface.
void Stick(Piece& piece, const RayTree& surfaces, const Mat4& toModel, float lift) {
    const Vec3 out = Normalized(TransformVector(toModel, Vector::Forward));
    const Plane base = Plane::Through(PositionOf(toModel), out);
    ForEachVertex(piece.mesh, [&](Vertex& vertex) {
        // The ray starts on the base plane, not at the vertex, whose height over that plane is
        // added back at the hit. A vertex 0.1 above the plane thus ends 0.1 plus the lift above a
        // surface that faces it.
        const Ray ray{base.ClosestPoint(vertex.position), -out};
        const auto hit = surfaces.Cast(ray, Infinity);
        if (!hit || hit->fromBehind)
            piece.origin.Fail("must start in front of an earlier shape to stick to it, all of it");
        vertex.position = ray.PointAt(hit->distance) + out * base.SignedDistance(vertex.position) + hit->normal * lift;
        vertex.normal = FromToRotation(out, hit->normal) * vertex.normal;
    });
    if (!piece.isFlat) return;

    // Between its vertices a sticker cuts under a bulging surface, so it is raised until it is clear.
    float sunk = 0;
    for (const Face& face : piece.mesh) {
        for (size_t i = 0; i < face.size(); ++i) {
            for (const Vec3& point :
                 {Centroid(face), (face[i].position + face[(i + 1) % face.size()].position) / 2.0f}) {
                const auto hit = surfaces.Cast({base.ClosestPoint(point), -out}, Infinity);
                // Finds the largest shortfall from a clearance of half the lift. With a lift of
                // 0.002, a point 3 below the base over a surface 2.99 below it gives 0.011. Rays
                // that miss count for nothing.
                if (hit) sunk = Max(sunk, lift / 2 - base.SignedDistance(point) - hit->distance);
            }
        }
    }
    Transform(piece.mesh, Trs(out * sunk, IdentityRotation));
}

}  // namespace

void Deform(Fields& item, std::span<Piece> pieces, const Mat4& toModel, float detail, std::span<const Piece> earlier) {
    if (std::ranges::none_of(DeformerFields, [&](const char* field) { return item.Has(field); })) return;

    Bounds bounds;
    for (Piece& piece : pieces) {
        // Has to happen before the vertices move; BuildLevel applies stencils too, but only after
        // this.
        piece.ApplyStencils();
        // Needs an invertible matrix, which is one reason why Place refuses a scale near zero.
        Transform(piece.mesh, Inverse(toModel));
        &piece == pieces.data() ? void(bounds = BoundsOf(piece.mesh)) : bounds.Encapsulate(BoundsOf(piece.mesh));
    }
    const int along = ReadAxis(item["along"], 1);
    const Vec3i slices = ReadSlices(item, along, detail);
    const std::vector<PointMap> warps = ReadWarps(item, bounds, along);
    // A second loop, because the bounds must cover all the pieces before any is warped; this way
    // they deform as one body.
    for (Piece& piece : pieces) {
        SnapPositions(piece.mesh);
        Slice(piece.mesh, bounds, slices);
        for (const PointMap& warp : warps) Warp(piece.mesh, warp);
        Transform(piece.mesh, toModel);
    }

    if (!item.Has("stick")) return;
    std::vector<const PolyMesh*> meshes;
    for (const Piece& piece : earlier) meshes.push_back(&piece.mesh);
    const RayTree surfaces(meshes);
    const float lift = item["stick"].Raw().IsBool() ? 0.002f : item["stick"].Number();
    for (Piece& piece : pieces) Stick(piece, surfaces, toModel, lift);
}

}  // namespace bake
