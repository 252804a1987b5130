#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

namespace bake {

using namespace engine;

/// What a point of a surface looks like.
struct Finish {
    Vec3 color{1};  ///< In linear light.
    float glow = 0;
    float gloss = 0;
    float tint = 0;  ///< Which of a character's run-time colours it takes; 0 for none.

    bool operator==(const Finish&) const = default;
};

/// How far a blend shape moves a vertex and turns its normal.
struct MorphDelta {
    Vec3 position;
    Vec3 normal;
};

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;  ///< From the image's top left corner.
    Finish finish;
    float openness = 1;  ///< 0 where no light gets in.
    std::vector<MorphDelta> morphs;
};

/// A convex, nearly flat polygon. The cross product of two successive edges points outwards.
using Face = std::vector<Vertex>;

/// Faces that share no vertices, so that any of them can be cut or recoloured alone. They stay watertight because
/// every operation computes a point on an edge in the same way from either side. Vertices are welded on export.
using PolyMesh = std::vector<Face>;

using PointMap = std::function<Vec3(Vec3)>;

/// Orders points, for maps and for picking the end from which to measure an edge.
struct PointOrder {
    bool operator()(Vec3 a, Vec3 b) const { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); }
};

Vertex Mix(const Vertex& from, const Vertex& to, float t);

/// Along the face's normal, and as long as its area.
Vec3 AreaVector(const Face& face);
Vec3 Centroid(const Face& face);
Bounds BoundsOf(const PolyMesh& mesh);

/// Unlike `Normalized`, this copes with the tiny vectors that small faces give.
Vec3 UnitOr(Vec3 vector, Vec3 fallback);

/// Adds the face wound to agree with its vertex normals, without repeated corners. A collapsed face is dropped.
void AddFace(PolyMesh& mesh, Face face);
void Append(PolyMesh& mesh, PolyMesh more);

void ForEachVertex(PolyMesh& mesh, const std::function<void(Vertex&)>& change);
void Transform(PolyMesh& mesh, const Mat4& matrix);

/// Moves every point; normals follow.
void Warp(PolyMesh& mesh, const PointMap& map);
Vec3 WarpedNormal(const PointMap& map, Vec3 position, Vec3 normal);

/// Makes points that differ only by rounding the same.
void SnapPositions(PolyMesh& mesh);
void UseFaceNormals(PolyMesh& mesh);
void TurnInsideOut(PolyMesh& mesh);

/// Keeps every corner, also one in the middle of a straight edge, since a neighbour may end there.
PolyMesh Triangulated(Face face);
void Triangulate(PolyMesh& mesh);
int CountTriangles(const PolyMesh& mesh);

}  // namespace bake
