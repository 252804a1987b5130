/*
 * Answers what ambient light falls on a point from any direction, by turning the sky and ground
 * colours of the zones there into a probe.
 */
#include "engine/render/lighting/LightProbes.h"

#include "engine/render/lighting/ZoneMap.h"
#include "engine/render/pipeline/RenderScene.h"

namespace engine {

Vec3 LightProbe::Evaluate(Vec3 n) const {
    const std::array basis{
        1.0f, n.y, n.z, n.x, n.x * n.y, n.y * n.z, 3 * n.z * n.z - 1, n.x * n.z, n.x * n.x - n.y * n.y};
    Vec3 sum;
    for (size_t i = 0; i < basis.size(); ++i) sum += coefficients[i] * basis[i];
    return sum;
}

bool LightProbes::Exist() { return !GetSystem<RenderScene>().zones.empty(); }

LightProbe LightProbes::At(Vec3 position) {
    ZoneMap zones;
    zones.Rebuild(GetSystem<RenderScene>().zones);
    const ZoneMap::Sample ambience = zones.AmbienceAt(position);
    const Vec3 sky = ambience[0];
    const Vec3 ground = ambience[1];
    // Facing straight up, y is 1 and the two terms add up to the sky; facing down they give the
    // ground, and sideways their mean.
    return {{(sky + ground) / 2.0f, (sky - ground) / 2.0f}};
}

}  // namespace engine
