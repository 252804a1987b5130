/*
 * Makes polygon meshes from solids that are given as distance functions. MeshSolid extracts a fine
 * mesh, has a Decimator reduce it, then shades and colours the result. Refit moves the vertices of
 * a finished mesh to follow a changed solid, without adding or dropping any, so that the two can
 * be blended.
 */
#include "bake/models/Blend.h"

namespace bake {
namespace {

/// The fine mesh has about this many cells for each triangle of the result...
constexpr float CellsPerTriangle = 7;
/// ...and more for the sake of thin parts, up to this many in all.
constexpr float MaxCells = 40000;

constexpr int RefitStages = 8;

float ChooseCell(const Field& field, const Solid& solid, int triangles) {
    const float longest = MaxComponent(solid.Extent().Size());
    // A coarse mesh is enough to estimate the area. The lower bound covers solids so thin that
    // this mesh loses them.
    const float area = Max(SurfaceArea(MeshField(field, solid.Extent(), longest / 40)), Square(longest / 4));
    // An area of 1 and 300 triangles call for 2100 cells, each about 0.022 wide. Thin parts can
    // make them smaller, but on their own account no smaller than 0.005, where MaxCells is
    // reached.
    const float byBudget = std::sqrt(area / (CellsPerTriangle * float(Max(triangles, 300))));
    return Min(byBudget, Max(solid.Thinnest() * 0.7f, std::sqrt(area / MaxCells)));
}

/// The field's own normals are smoothest, but on a coarse mesh they can be those of a detail that it has lost.
PolyMesh Shaded(const IndexedSurface& surface, const Field& field, float cell) {
    const auto& points = surface.points;
    std::vector<Vec3> normals(points.size());
    for (const auto [a, b, c] : surface.triangles) {
        const Vec3 area = Cross(points[b] - points[a], points[c] - points[a]);
        // Not normalised, so larger triangles weigh more.
        for (const int corner : {a, b, c}) normals[corner] += area;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 ofMesh = UnitOr(normals[i], Vector::Up), ofField = FieldNormal(field, points[i], cell);
        // The field's normal has no weight where the two agree by only 0.6, and five times the
        // mesh's at 0.95.
        normals[i] = UnitOr(ofMesh + ofField * Remap(Dot(ofMesh, ofField), 0.6f, 0.95f, 0, 5), ofMesh);
    }
    PolyMesh mesh;
    for (const auto [a, b, c] : surface.triangles) {
        mesh.push_back({{points[a], normals[a]}, {points[b], normals[b]}, {points[c], normals[c]}});
    }
    return mesh;
}

}  // namespace

PolyMesh MeshSolid(const Solid& solid, int triangles, float cell) {
    const Field field = [&](Vec3 point) { return solid.Distance(point); };
    // The lower limit also holds for a cell that the caller chose, and keeps the grid to about 500
    // cells along the solid.
    cell = Max(cell > 0 ? cell : ChooseCell(field, solid, triangles), MaxComponent(solid.Extent().Size()) / 500);
    IndexedSurface fine = MeshField(field, solid.Extent().Padded(2 * cell), cell);
    std::vector<DetailHint> hints;
    // One hint for each point, in the same order. These and the area below must be taken before
    // `fine` is moved away.
    for (const Vec3& point : fine.points) hints.push_back(solid.HintAt(point));

    const float typicalEdge = std::sqrt(2 * SurfaceArea(fine) / float(triangles));
    Decimator decimator(std::move(fine), hints);
    const auto reducedTo = [&](int budget) {
        return solid.Colored(Shaded(decimator.ReduceTo(budget), field, cell), typicalEdge / 3);
    };
    PolyMesh mesh = reducedTo(triangles);
    // If 1000 were asked for and 1250 came out, the second try asks for 1000 * 0.8^1.15, about
    // 773, and never for less than half. Its result is not counted again.
    const int count = CountTriangles(mesh);

    // Borders between colours add triangles, and fewer on a coarser mesh.
    return count <= triangles
               ? mesh
               : reducedTo(Max(int(float(triangles) * std::pow(float(triangles) / count, 1.15f)), triangles / 2));
}

PolyMesh Refit(PolyMesh mesh, const Solid& from, const Solid& to) {
    const float step = MaxComponent(from.Extent().Size()) / 200;
    const Field before = [&](Vec3 point) { return from.Distance(point); };
    std::map<Vec3, MorphDelta, PointOrder> moves;
    ForEachVertex(mesh, [&](Vertex& vertex) {
        // Vertices at one position share one move, so seams between normals or colours do not
        // open.
        const auto [move, isNew] = moves.try_emplace(vertex.position);
        if (isNew) {
            // Reduction leaves vertices slightly off the surface. Each keeps that distance while
            // the field changes by stages, and every stage corrects it along the current normal.
            const float height = before(vertex.position);
            Vec3 point = vertex.position, normal;
            for (int stage = 1; stage <= RefitStages + 2; ++stage) {
                const float t = float(stage) / RefitStages;
                const Field between = [&](Vec3 at) { return Lerp(before(at), to.Distance(at), t); };
                normal = FieldNormal(between, point, step);
                point -= normal * (between(point) - height);
            }
            // The normal is kept as a change, so that each vertex at this position adds it to its
            // own.
            move->second = {point - vertex.position, normal - FieldNormal(before, vertex.position, step)};
        }
        vertex.position += move->second.position;
        vertex.normal = UnitOr(vertex.normal + move->second.normal, vertex.normal);
    });
    return mesh;
}

}  // namespace bake
