/*
 * Lays triangles out flat for texturing. FindIslands groups neighbours that can share one
 * projection and leaves their flat positions, in model units, in the vertices' UVs. Unwrap
 * measures these islands, tries ever larger squares until TryPack fits them all, and only then
 * moves and scales the UVs into the unit square. ProjectUvs takes the simpler way, projecting each
 * face by itself and letting the results overlap.
 */
#include "bake/geometry/Unwrap.h"

namespace bake {
namespace {

constexpr float Gutter = 0.008f;
// The cosine of about 63 degrees. A face tilted that far keeps 0.45 of its area in the projection.
constexpr float MinFacing = 0.45f;

struct Island {
    std::vector<Face*> faces;
    Vec2 low{Infinity}, size;
    Vec2 place;
};

Vec3 NearestAxis(Vec3 normal) {
    const Vec3 major = Abs(normal);
    const int axis = major.y == MaxComponent(major) ? 1 : major.x > major.z ? 0 : 2;
    Vec3 nearest;
    nearest[axis] = Sign(normal[axis]);
    return nearest;
}

/// As someone who looks at that side sees it, upright.
void Project(Face& face, Vec3 axis) {
    // For a face towards +Z, down is -Y and right comes out as -X.
    const Vec3 down = axis.y != 0 ? Vec3(0, 0, -axis.y) : Vector::Down, right = Cross(down, axis);
    for (Vertex& vertex : face) vertex.uv = {Dot(vertex.position, right), Dot(vertex.position, down)};
}

// Tests only the edges of `a`, so callers must also ask with the two swapped. The slack lets
// triangles that merely share an edge count as apart, and `winding` makes either orientation work.
bool HasSeparatingEdge(const Face& a, const Face& b) {
    const float winding = Sign(Cross(a[1].uv - a[0].uv, a[2].uv - a[0].uv));
    for (int i = 0; i < 3; ++i) {
        const Vec2 edge = (a[(i + 1) % 3].uv - a[i].uv) * winding;
        const auto isBeyond = [&](const Vertex& v) { return Cross(edge, v.uv - a[i].uv) <= 1e-5f * Length(edge); };
        if (std::ranges::all_of(b, isBeyond)) return true;
    }
    return false;
}

/// Grows each island from the largest triangle left, over neighbours that face its way and find their place free.
std::vector<Island> FindIslands(std::vector<Face*> triangles) {
    std::ranges::stable_sort(triangles, std::greater(), [](const Face* face) { return Length(AreaVector(*face)); });
    std::multimap<Vec3, size_t, PointOrder> byEdge;
    // The sum is the same whichever way round an edge runs, so neighbours are found by position
    // without shared indices.
    const auto edgeKey = [](const Face& face, int i) { return face[i].position + face[(i + 1) % 3].position; };
    for (size_t index = 0; index < triangles.size(); ++index) {
        for (int i = 0; i < 3; ++i) byEdge.emplace(edgeKey(*triangles[index], i), index);
    }

    std::vector<Island> islands;
    std::vector<bool> taken(triangles.size());
    for (size_t seed = 0; seed < triangles.size(); ++seed) {
        if (taken[seed]) continue;
        const Vec3 axis = NearestAxis(AreaVector(*triangles[seed]));
        std::vector<Face*>& faces = islands.emplace_back().faces;
        const auto tryAdd = [&](size_t index) {
            Face& face = *triangles[index];
            if (taken[index] || Dot(UnitOr(AreaVector(face), axis), axis) < MinFacing) return;
            // This overwrites the UVs even if the face is then refused. The island that takes it
            // later projects it again, and once taken it is not touched here.
            Project(face, axis);
            const auto isApart = [&](const Face* other) {
                return HasSeparatingEdge(face, *other) || HasSeparatingEdge(*other, face);
            };
            if (!std::ranges::all_of(faces, isApart)) return;
            taken[index] = true;
            faces.push_back(&face);
        };
        // A seed with any area gets in: the largest part of a unit normal is at least 0.577, and
        // there is nothing yet to overlap.
        tryAdd(seed);
        // The list grows while it is walked, which spreads the island outwards from its seed.
        for (size_t next = 0; next < faces.size(); ++next) {
            for (int i = 0; i < 3; ++i) {
                for (auto [at, end] = byEdge.equal_range(edgeKey(*faces[next], i)); at != end; ++at) tryAdd(at->second);
            }
        }
    }
    return islands;
}

/// Lays the islands, tallest first, in rows across a square of the given side.
bool TryPack(std::vector<Island>& islands, float side) {
    const float gutter = side * Gutter;
    Vec2 pen(gutter);
    float rowHeight = 0;
    for (Island& island : islands) {
        // Starts a new row below the tallest island of this one. If the island still does not fit,
        // the square is too small.
        if (pen.x + island.size.x + gutter > side) pen = {gutter, pen.y + std::exchange(rowHeight, 0.0f) + gutter};
        if (pen.x + island.size.x + gutter > side || pen.y + island.size.y + gutter > side) return false;
        island.place = pen;
        pen.x += island.size.x + gutter;
        rowHeight = Max(rowHeight, island.size.y);
    }
    return true;
}

}  // namespace

void Unwrap(const std::vector<Face*>& triangles) {
    std::vector<Island> islands = FindIslands(triangles);
    // Gutters grow with the square, so enlarging it cannot make room for too many of them, and the
    // search below might never end. The limit is 0.5 / 0.008², or 7812 islands.
    if (float(islands.size()) * Square(Gutter) > 0.5f) throw std::runtime_error("too many separate faces to unwrap");
    // Above zero, so that the side can grow and be divided by even when the islands have no area.
    float area = 1e-8f;
    for (Island& island : islands) {
        Vec2 high(-Infinity);
        for (const Face* face : island.faces) {
            for (const Vertex& vertex : *face) island.low = Min(island.low, vertex.uv), high = Max(high, vertex.uv);
        }
        island.size = high - island.low;
        area += island.size.x * island.size.y;
    }
    std::ranges::stable_sort(islands, std::greater(), [](const Island& island) { return island.size.y; });

    // No smaller square could hold all the islands' rectangles.
    float side = std::sqrt(area);
    while (!TryPack(islands, side)) side *= 1.02f;
    for (const Island& island : islands) {
        for (Face* face : island.faces) {
            for (Vertex& vertex : *face) vertex.uv = (vertex.uv - island.low + island.place) / side;
        }
    }
}

void ProjectUvs(PolyMesh& mesh, float tileSize) {
    for (Face& face : mesh) Project(face, NearestAxis(AreaVector(face)));
    ForEachVertex(mesh, [&](Vertex& vertex) { vertex.uv /= tileSize; });
}

}  // namespace bake
