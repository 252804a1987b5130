/*
 * Wraps a cloud of points in a convex hull with Bullet, then works out its faces and mass
 * properties. Points are stored first, since faces refer to them by index, and the volume is
 * measured last, from the finished faces. The cloud must hold at least one point.
 */
#include "engine/physics/geometry/Hull.h"

#include <LinearMath/btConvexHullComputer.h>

#include "engine/physics/geometry/BulletMath.h"

namespace engine::physics {

Hull::Hull(std::span<const Vec3> cloud) : bounds(Bounds::Around(cloud)) {
    btConvexHullComputer wrapping;
    wrapping.compute(&cloud.front().x, sizeof(Vec3), static_cast<int>(cloud.size()), 0, 0);

    Vec3 inside;
    for (int i = 0; i < wrapping.vertices.size(); ++i) {
        // The computer works on a grid; the points as given keep flat faces flat.
        points.push_back(cloud[wrapping.original_vertex_index[i]] - bounds.center);
        // The mean of the corners lies within the hull, and tells the faces which way is out.
        inside += points.back() / static_cast<float>(wrapping.vertices.size());
    }
    facesAtPoint.resize(points.size());

    for (int i = 0; i < wrapping.faces.size(); ++i) {
        std::vector<int> corners;
        const btConvexHullComputer::Edge* const first = &wrapping.edges[wrapping.faces[i]];
        const btConvexHullComputer::Edge* edge = first;
        do {
            corners.push_back(edge->getSourceVertex());
            edge = edge->getNextEdgeOfFace();
        } while (edge != first);
        AddFace(std::move(corners), inside);
    }
    MeasureVolume();
}

void Hull::AddFace(std::vector<int> corners, Vec3 inside) {
    const Vec3 first = points[corners[0]];
    Vec3 area;
    for (size_t i = 2; i < corners.size(); ++i)
        area += Cross(points[corners[i - 1]] - first, points[corners[i]] - first);
    // The sum is twice the face's area along its normal; a sliver has no steady normal and is left
    // out.
    if (LengthSquared(area) < 1e-18f) return;

    for (const int corner : corners) facesAtPoint[corner].push_back(static_cast<int>(faces.size()));
    // In a flat hull the inner point lies in the plane of the face and the product is near zero.
    // The tolerance keeps rounding from flipping such a face, so its winding decides.
    const bool facesInwards = Dot(area, first - inside) < -1e-6f * Length(area);
    faces.push_back({glm::normalize(facesInwards ? -area : area), std::move(corners)});
}

void Hull::MeasureVolume() {
    const Vec3 apex = points.front();
    Vec3 firstMoment;
    Mat3 secondMoment(0);
    for (const Face& face : faces) {
        for (size_t i = 2; i < face.corners.size(); ++i) {
            const Vec3 a = points[face.corners[0]], b = points[face.corners[i - 1]], c = points[face.corners[i]];
            // The volume of the tetrahedron from the apex to one triangle of the face. The
            // absolute value makes the winding irrelevant, and faces through the apex add nothing.
            const float part = Abs(Dot(a - apex, Cross(b - apex, c - apex))) / 6;
            const Vec3 sum = apex + a + b + c;
            volume += part;
            firstMoment += sum * (part / 4);
            // A tetrahedron's second moment is a twentieth of its volume times the outer products
            // of its four corners and of their sum.
            for (const Vec3& v : {apex, a, b, c, sum}) secondMoment += glm::outerProduct(v, v) * (part / 20);
        }
    }
    if (volume > 1e-10f) {
        centroid = firstMoment / volume;
        spread = secondMoment / volume - glm::outerProduct(centroid, centroid);
    } else {
        // Too thin to divide by its volume, it gets the spread of a solid box with its bounds, and
        // its centroid stays unset by the sums above.
        for (int axis = 0; axis < 3; ++axis) spread[axis][axis] = Square(bounds.extents[axis]) / 3;
    }
}

int Hull::Furthest(Vec3 direction) const {
    int best = 0;
    float bestReach = -Infinity;
    for (int i = 0; i < std::ssize(points); ++i) {
        // The first of equally far points wins, and the direction need not be of unit length.
        if (const float reach = Dot(points[i], direction); reach > bestReach) {
            best = i;
            bestReach = reach;
        }
    }
    return best;
}

}  // namespace engine::physics
