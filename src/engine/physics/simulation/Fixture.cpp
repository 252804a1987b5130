/*
 * Places a fixture in the world and measures solids, sweeps and rays against it. Follow sets the
 * pose and bounds that the queries read, so it must run after the body has moved and before they
 * are asked. The queries go through ForEachPiece, which hands them the whole convex shape or the
 * nearby triangles of a mesh, and they keep the nearest result.
 */
#include "engine/physics/simulation/Fixture.h"

#include <cstring>

#include "engine/physics/simulation/Body.h"

namespace engine::physics {
namespace {

std::optional<Impact> RayAgainstFront(const Solid& triangle, Vec3 origin, Vec3 motion, bool mirrored) {
    const auto& [a, b, c] = triangle.shape.Corners();
    // A mirroring scale reverses the winding of the corners, so the product is taken the other way
    // round to keep the front in front.
    const Vec3 normal =
        triangle.pose.TransformDirection(UnitOr(mirrored ? Cross(c - a, b - a) : Cross(b - a, c - a), {}));
    // A motion of zero also leaves here, so the divisions by its length below are sound.
    if (Dot(normal, motion) >= 0) return {};

    const float length = Length(motion);
    const Ray local{triangle.pose.InverseTransformPoint(origin),
                    triangle.pose.InverseTransformDirection(motion / length)};
    const std::optional<float> distance = RaycastTriangle(local, a, b, c);
    if (!distance || *distance > length) return {};
    return Impact{*distance / length, {0, normal, origin + motion * (*distance / length)}};
}

}  // namespace

void Fixture::Follow() {
    if (!body) {
        pose = local;
        bounds = geometry.shape.BoundsAt(pose);
        return;
    }
    // Compared by their bits, so that what is taken from here is always what working it out again would give.
    const auto take = [this](const Placement& placement) {
        pose = placement.pose;
        bounds = placement.bounds;
    };
    if (placementsKept > 0 && std::memcmp(&placedFrom[0], &body->pose, sizeof(Pose)) == 0) return take(placements[0]);
    if (placementsKept > 1 && std::memcmp(&placedFrom[1], &body->pose, sizeof(Pose)) == 0) return take(placements[1]);
    pose = body->pose * local;
    bounds = geometry.shape.BoundsAt(pose);
    // The first two misses fill slots 0 and 1; after that the slots take turns at being
    // overwritten.
    const int slot = placementsKept < 2 ? placementsKept++ : std::exchange(olderPlacement, 1 - olderPlacement);
    placedFrom[slot] = body->pose;
    placements[slot] = {pose, bounds};
}

void Fixture::Reshape() {
    // Follow compares only the body's pose, so placements made with the old shape or local pose
    // would still be found.
    placementsKept = 0;
    Follow();
}

Vec3 Fixture::ToMeshSpace(Vec3 point) const {
    // The shape lies centred on the middle of the mesh's bounds. With scale 2 and that middle at x
    // = 1, mesh x = 3 lies at (3 - 1) * 2 = 4 in the fixture's space, and 4 / 2 + 1 leads back to
    // 3.
    return pose.InverseTransformPoint(point) / geometry.meshScale + geometry.mesh->GetBounds().center;
}

void Fixture::ForEachPiece(const Bounds& near, Vec3 motion, const PieceVisitor& visit) const {
    if (!geometry.isTriangles) return visit(AsSolid(), -1);

    const CollisionMesh& mesh = *geometry.mesh;
    const Vec3 scale = geometry.meshScale;
    const Bounds turned = ConvexShape::Box(near.extents).BoundsAt({{}, Inverse(pose.rotation)});
    const Pose meshPose{pose.TransformPoint(-mesh.GetBounds().center * scale), pose.rotation};
    const auto visitTriangle = [&](void* item) {
        const int index = static_cast<int>(reinterpret_cast<intptr_t>(item));
        const std::array<Vec3, 3> corners = mesh.Triangle(index, scale);
        visit({ConvexShape::Triangle(corners), meshPose}, index);
        return 1.0f;
    };
    // The tree is in unscaled mesh space, so box and motion are divided by the scale. Extents need
    // its absolute value, as a mirrored axis would make them negative; the motion must keep the
    // sign.
    mesh.TriangleTree().Sweep({ToMeshSpace(near.center), turned.extents / Abs(scale)},
                              pose.InverseTransformDirection(motion) / scale, std::ref(visitTriangle));
}

Separation Fixture::SeparationOf(const Solid& solid, float reach) const {
    // A convex shape is measured at any distance; reach only limits which triangles are looked at.
    if (!geometry.isTriangles) return Separate(solid, AsSolid());
    Separation least{Infinity};
    const auto measure = [&](const Solid& piece, int) {
        if (const Separation separation = Separate(solid, piece); separation.gap < least.gap) least = separation;
    };
    ForEachPiece(solid.shape.BoundsAt(solid.pose).Padded(reach), {}, std::ref(measure));
    return least;
}

std::optional<Fixture::Hit> Fixture::SweptBy(const Solid& solid, Vec3 motion, float clearance) const {
    std::optional<Hit> first;
    const auto sweep = [&](const Solid& piece, int triangle) {
        const std::optional<Impact> impact = Sweep(solid, motion, piece, clearance);
        if (impact && (!first || impact->fraction < first->fraction)) first = Hit{*impact, triangle};
    };
    // Padded, so that triangles which the solid passes within the clearance, without touching
    // them, are visited too.
    ForEachPiece(solid.shape.BoundsAt(solid.pose).Padded(clearance), motion, std::ref(sweep));
    return first;
}

std::optional<Fixture::Hit> Fixture::HitByRay(Vec3 origin, Vec3 motion) const {
    const Vec3 scale = geometry.meshScale;
    std::optional<Hit> first;
    const auto cast = [&](const Solid& piece, int triangle) {
        // The product of the scales tells a mirroring: (-1, 1, 1) gives -1 and reverses the
        // winding, while (-1, -1, 1) gives 1 and is only a half turn.
        const std::optional<Impact> impact =
            triangle < 0 ? Sweep({ConvexShape(), {origin}}, motion, piece)
                         : RayAgainstFront(piece, origin, motion, scale.x * scale.y * scale.z < 0);
        if (!impact || impact->StartedInside()) return;
        if (!first || impact->fraction < first->fraction) first = Hit{*impact, triangle};
    };
    ForEachPiece({origin}, motion, std::ref(cast));
    return first;
}

}  // namespace engine::physics
