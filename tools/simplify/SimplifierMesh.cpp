/*
 * Rebuilds the data that follows from a mesh's positions and triangle lists: its box, normals and
 * tangents. Normals and tangents are summed per vertex over every submesh, so a vertex shared by
 * two submeshes gets one blended value. Tangents are squared against the normals, so normals must
 * be brought up to date first.
 */
#include "simplify/SimplifierMesh.h"

namespace simplify {

void SimplifierMesh::RecalculateBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = Vec3(0);
        return;
    }
    boundsMin = boundsMax = positions[0];
    for (const Vec3& position : positions) {
        boundsMin = engine::Min(boundsMin, position);
        boundsMax = engine::Max(boundsMax, position);
    }
}

void SimplifierMesh::RecalculateNormals() {
    std::vector<Vec3> sums(positions.size(), Vec3(0));
    for (const auto& triangles : subMeshes) {
        // Testing i + 2 leaves out an incomplete triple at the end: 7 indices give two triangles.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const Vec3 a = positions[triangles[i]], b = positions[triangles[i + 1]], c = positions[triangles[i + 2]];
            // The cross product is as long as twice the area, which weighs big faces more.
            const Vec3 face = engine::Cross(b - a, c - a);
            for (int corner = 0; corner < 3; ++corner) sums[triangles[i + corner]] += face;
        }
    }
    normals.resize(positions.size());
    for (size_t i = 0; i < sums.size(); ++i) normals[i] = engine::Normalized(sums[i]);
}

void SimplifierMesh::RecalculateTangents() {
    const std::vector<Vec4>& uv = uvs[0];
    // Without a coordinate and a normal for each vertex, the tangents stay as they were.
    if (uv.size() != positions.size() || normals.size() != positions.size()) return;
    std::vector<Vec3> along(positions.size(), Vec3(0));
    std::vector<Vec3> across(positions.size(), Vec3(0));
    for (const auto& triangles : subMeshes) {
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            const Vec3 e1 = positions[b] - positions[a], e2 = positions[c] - positions[a];
            const Vec2 d1 = Vec2(uv[b]) - Vec2(uv[a]), d2 = Vec2(uv[c]) - Vec2(uv[a]);
            // Twice the signed area of the triangle in texture space. Near zero the division below
            // would blow up, so such a triangle adds nothing. With d1 = (1, 0) and d2 = (0, 1) it
            // is 1, and u = e1, v = e2.
            const float determinant = d1.x * d2.y - d2.x * d1.y;
            if (std::abs(determinant) < 1e-12f) continue;
            const Vec3 u = (e1 * d2.y - e2 * d1.y) / determinant;
            const Vec3 v = (e2 * d1.x - e1 * d2.x) / determinant;
            for (const uint32_t vertex : {a, b, c}) {
                along[vertex] += u;
                across[vertex] += v;
            }
        }
    }
    tangents.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vec3 n = normals[i];
        // Takes out the part of the sum that lies along the normal, which leaves the tangent in
        // the surface.
        const Vec3 t = engine::Normalized(along[i] - n * engine::Dot(n, along[i]));
        // Mirrored texture coordinates turn `across` against the cross product and give -1; a sum
        // of zero gives +1.
        const float handedness = engine::Dot(engine::Cross(n, t), across[i]) < 0 ? -1.0f : 1.0f;
        tangents[i] = Vec4(t, handedness);
    }
}

}  // namespace simplify
