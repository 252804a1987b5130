/*
 * Turns a fixture's surface into loose world-space triangles. A triangle mesh hands over its own
 * pieces, while any other shape is first reduced to a cloud of points, wrapped in a hull, and cut
 * face by face into fans. Both ways meet in one append step, which swaps two corners wherever the
 * winding would come out reversed.
 */
#include "engine/physics/simulation/Tessellation.h"

#include "engine/physics/geometry/Hull.h"

namespace engine::physics {
namespace {

/// Points on the surface, enough to wrap it closely.
std::vector<Vec3> Outline(const Geometry& geometry) {
    std::vector<Vec3> points;
    if (geometry.mesh) {
        const Hull& hull = geometry.mesh->ConvexHull();
        for (const Vec3& point : hull.points) points.push_back(point * geometry.meshScale);
        return points;
    }
    for (const float pitch : {-85.0f, -45.0f, -5.0f, 5.0f, 45.0f, 85.0f}) {
        // Yaws of 15, 45 and so on to 345 make twelve for each of six pitches, so 72 points.
        for (float yaw = 15; yaw < 360; yaw += 30)
            points.push_back(geometry.shape.Support(Euler(pitch, yaw, 0) * Vector::Forward));
    }
    return points;
}

}  // namespace

void AppendTriangles(const Fixture& fixture, std::vector<Vec3>& corners) {
    const auto append = [&](const Pose& pose, Vec3 a, Vec3 b, Vec3 c, bool reversed) {
        for (const Vec3& corner : {a, reversed ? c : b, reversed ? b : c})
            corners.push_back(pose.TransformPoint(corner));
    };
    if (fixture.geometry.isTriangles) {
        const Vec3 scale = fixture.geometry.meshScale;
        fixture.ForEachPiece(fixture.bounds, {}, [&](const Solid& piece, int) {
            const auto& [a, b, c] = piece.shape.Corners();
            // A mirroring scale such as (-1, 1, 1) has a negative product and turns the winding
            // over; two negative factors cancel out.
            append(piece.pose, a, b, c, scale.x * scale.y * scale.z < 0);
        });
        return;
    }
    const Hull hull(Outline(fixture.geometry));
    for (const Hull::Face& face : hull.faces) {
        for (size_t i = 2; i < face.corners.size(); ++i) {
            const Vec3 a = hull.points[face.corners[0]], b = hull.points[face.corners[i - 1]],
                       c = hull.points[face.corners[i]];
            append(fixture.pose, a, b, c, Dot(Cross(b - a, c - a), face.normal) < 0);
        }
    }
}

}  // namespace engine::physics
