#include "bake/geometry/Occlusion.h"

namespace bake {
namespace {

constexpr int RayCount = 20;
constexpr float GoldenAngle = 2.39996323f;
constexpr float Lift = 3e-4f;
constexpr float BuriedOpenness = 0.5f;

/// Nothing if the point lies inside something.
std::optional<float> OpennessAt(Vec3 point, Vec3 normal, float turn, const RayTree& casters,
                                const OcclusionSettings& settings) {
    const Vec3 tangent = Perpendicular(normal), bitangent = Cross(normal, tangent);
    float blocked = 0;
    int fromBehind = 0;
    for (int i = 0; i < RayCount; ++i) {
        const float spread = (i + 0.5f) / RayCount * 0.9f, angle = i * GoldenAngle + turn;
        const Vec3 sideways = tangent * std::cos(angle) + bitangent * std::sin(angle);
        const Ray ray{point + normal * Lift, sideways * std::sqrt(spread) + normal * std::sqrt(1 - spread)};

        float distance = settings.reach;
        if (settings.ground && ray.direction.y < 0) distance = Clamp(-ray.origin.y / ray.direction.y, 0, distance);
        if (const auto hit = casters.Cast(ray, distance)) {
            distance = hit->distance;
            if (hit->fromBehind && ++fromBehind > RayCount / 3) return std::nullopt;
        }
        blocked += 1 - Square(distance / settings.reach);
    }
    return 1 - blocked / RayCount;
}

/// Corners that are shaded as one must be darkened as one.
std::array<int, 6> KeyOf(const Vertex& vertex) {
    const Vec3i position = glm::round(vertex.position * 20000.0f + 0.13f),
                normal = glm::round(vertex.normal * 8.0f + 0.13f);
    return {position.x, position.y, position.z, normal.x, normal.y, normal.z};
}

}  // namespace

void BakeOcclusion(PolyMesh& mesh, const RayTree& casters, const OcclusionSettings& settings) {
    struct Average {
        float sum = 0, weight = 0;
    };
    std::map<std::array<int, 6>, Average> averages;
    int sampleIndex = 0;
    for (const Face& face : mesh) {
        const Vec3 area = AreaVector(face), normal = UnitOr(area, face[0].normal);
        const bool isLarge = Length(area) > Square(settings.reach / 3);
        for (int corner = 0; corner < 3; ++corner) {
            const Vec3 own = face[corner].position;
            const Vec3 first = face[(corner + 1) % 3].position - own, second = face[(corner + 2) % 3].position - own;
            const float weight = Angle(UnitOr(first, {}), UnitOr(second, {})) + 1e-3f;
            Average& average = averages[KeyOf(face[corner])];

            // From the corner inwards, until the face comes out from under whatever covers it.
            int wanted = isLarge ? 2 : 1;
            for (const float inwards : {0.06f, 0.15f, 0.25f, 0.35f, 0.45f}) {
                const Vec3 point = own + (first + second) * inwards;
                const auto openness = OpennessAt(point, normal, float(++sampleIndex % 1024), casters, settings);
                if (!openness) continue;
                average.sum += *openness * weight, average.weight += weight;
                if (--wanted == 0) break;
            }
        }
    }
    ForEachVertex(mesh, [&](Vertex& vertex) {
        const Average& average = averages[KeyOf(vertex)];
        const float openness = average.weight > 0 ? average.sum / average.weight : BuriedOpenness;
        vertex.openness = Lerp(1.0f, openness, settings.strength * (1 - vertex.finish.glow));
    });
}

}  // namespace bake
