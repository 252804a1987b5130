#include "bake/geometry/PolyMesh.h"

namespace bake {
namespace {

constexpr float SnapStep = 1.0f / (1 << 18);
constexpr float SlopeStep = 5e-4f;

/// 0 for three points in a line, and most for an equilateral triangle.
float Plumpness(Vec3 a, Vec3 b, Vec3 c, Vec3 normal) {
    const float sides = DistanceSquared(a, b) + DistanceSquared(b, c) + DistanceSquared(c, a);
    return sides > 0 ? Dot(Cross(b - a, c - a), normal) / sides : 0;
}

size_t BestEar(const Face& face, Vec3 normal) {
    const size_t count = face.size();
    const auto at = [&](size_t i) { return face[i % count].position; };
    size_t best = 0;
    float bestScore = -Infinity;
    for (size_t i = 0; i < count; ++i) {
        float left = -Infinity;
        for (size_t other = i + 2; other < i + count - 1; ++other) {
            left = Max(left, Plumpness(at(i + 1), at(other), at(i + count - 1), normal));
        }
        const float score = Min(left, Plumpness(at(i + count - 1), at(i), at(i + 1), normal));
        if (score > bestScore + 1e-4f) best = i, bestScore = score;
    }
    return best;
}

}  // namespace

Vertex Mix(const Vertex& from, const Vertex& to, float t) {
    const auto mix = [t](auto a, auto b) { return LerpUnclamped(a, b, t); };
    Vertex result = from;
    result.position = mix(from.position, to.position);
    result.normal = UnitOr(mix(from.normal, to.normal), from.normal);
    result.uv = mix(from.uv, to.uv);
    result.finish.color = mix(from.finish.color, to.finish.color);
    result.openness = mix(from.openness, to.openness);
    for (size_t i = 0; i < result.morphs.size(); ++i) {
        result.morphs[i] = {mix(from.morphs[i].position, to.morphs[i].position),
                            mix(from.morphs[i].normal, to.morphs[i].normal)};
    }
    return result;
}

Vec3 AreaVector(const Face& face) {
    Vec3 sum;
    for (size_t i = 2; i < face.size(); ++i) {
        sum += Cross(face[i - 1].position - face[0].position, face[i].position - face[0].position);
    }
    return sum / 2.0f;
}

Vec3 Centroid(const Face& face) {
    Vec3 sum;
    for (const Vertex& vertex : face) sum += vertex.position;
    return sum / float(face.size());
}

Bounds BoundsOf(const PolyMesh& mesh) {
    if (mesh.empty()) return {};
    Vec3 low(Infinity), high(-Infinity);
    for (const Face& face : mesh) {
        for (const Vertex& vertex : face) low = Min(low, vertex.position), high = Max(high, vertex.position);
    }
    return Bounds::FromMinMax(low, high);
}

Vec3 UnitOr(Vec3 vector, Vec3 fallback) {
    const float length = Length(vector);
    return length > 1e-15f ? vector / length : fallback;
}

void AddFace(PolyMesh& mesh, Face face) {
    const auto coincide = [](const Vertex& a, const Vertex& b) {
        return DistanceSquared(a.position, b.position) < 1e-13f;
    };
    face.erase(std::unique(face.begin(), face.end(), coincide), face.end());
    if (face.size() > 1 && coincide(face.front(), face.back())) face.pop_back();
    if (face.size() < 3) return;

    Vec3 outwards;
    for (const Vertex& vertex : face) outwards += vertex.normal;
    if (Dot(AreaVector(face), outwards) < 0) std::ranges::reverse(face);
    mesh.push_back(std::move(face));
}

void Append(PolyMesh& mesh, PolyMesh more) { std::ranges::move(more, std::back_inserter(mesh)); }

void ForEachVertex(PolyMesh& mesh, const std::function<void(Vertex&)>& change) {
    for (Face& face : mesh) std::ranges::for_each(face, std::cref(change));
}

void Transform(PolyMesh& mesh, const Mat4& matrix) {
    const Mat3 linear(matrix);
    const Mat3 forNormals = glm::transpose(glm::inverse(linear));
    ForEachVertex(mesh, [&](Vertex& vertex) {
        vertex.position = TransformPoint(matrix, vertex.position);
        vertex.normal = UnitOr(forNormals * vertex.normal, vertex.normal);
        for (MorphDelta& delta : vertex.morphs) delta = {linear * delta.position, forNormals * delta.normal};
    });
    if (glm::determinant(linear) < 0) std::ranges::for_each(mesh, std::ranges::reverse);
}

Vec3 WarpedNormal(const PointMap& map, Vec3 position, Vec3 normal) {
    const Vec3 tangent = Perpendicular(normal);
    const auto slope = [&](Vec3 way) { return map(position + way * SlopeStep) - map(position - way * SlopeStep); };
    return UnitOr(Cross(slope(tangent), slope(Cross(normal, tangent))), normal);
}

void Warp(PolyMesh& mesh, const PointMap& map) {
    ForEachVertex(mesh, [&](Vertex& vertex) {
        vertex.normal = WarpedNormal(map, vertex.position, vertex.normal);
        vertex.position = map(vertex.position);
    });
}

void SnapPositions(PolyMesh& mesh) {
    // Rounding to a grid would part two close points that lie either side of a grid line.
    std::map<Vec3, Vec3, PointOrder> taken;
    ForEachVertex(mesh, [&](Vertex& vertex) {
        const Vec3 scaled = vertex.position / SnapStep;
        for (int corner = 0; corner < 8; ++corner) {
            const auto near = taken.find(glm::floor(scaled) + Vec3(corner & 1, corner >> 1 & 1, corner >> 2));
            if (near == taken.end()) continue;
            vertex.position = near->second;
            return;
        }
        taken.emplace(glm::round(scaled), vertex.position);
    });
}

void UseFaceNormals(PolyMesh& mesh) {
    for (Face& face : mesh) {
        const Vec3 normal = UnitOr(AreaVector(face), face[0].normal);
        for (Vertex& vertex : face) vertex.normal = normal;
    }
}

void TurnInsideOut(PolyMesh& mesh) {
    std::ranges::for_each(mesh, std::ranges::reverse);
    ForEachVertex(mesh, [](Vertex& vertex) { vertex.normal = -vertex.normal; });
}

PolyMesh Triangulated(Face face) {
    const Vec3 normal = UnitOr(AreaVector(face), face[0].normal);
    PolyMesh triangles;
    while (face.size() > 3) {
        const size_t ear = BestEar(face, normal), count = face.size();
        triangles.push_back({face[(ear + count - 1) % count], face[ear], face[(ear + 1) % count]});
        face.erase(face.begin() + ear);
    }
    triangles.push_back(std::move(face));
    return triangles;
}

void Triangulate(PolyMesh& mesh) {
    for (Face& face : std::exchange(mesh, {})) Append(mesh, Triangulated(std::move(face)));
}

int CountTriangles(const PolyMesh& mesh) {
    int count = 0;
    for (const Face& face : mesh) count += int(face.size()) - 2;
    return count;
}

}  // namespace bake
