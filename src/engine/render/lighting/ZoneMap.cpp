/*
 * Answers which ambience holds at a point and which room surrounds it. Rebuild copies areas and
 * linear colours out of the zones, so later changes to them show only after another Rebuild.
 */
#include "engine/render/lighting/ZoneMap.h"

#include "engine/render/lighting/LightZone.h"

namespace engine {
namespace {

/// Metres to each side of a zone's edge over which it gives way to its neighbour.
constexpr float BlendReach = 0.3f;

ZoneMap::Sample SampleOf(const Ambience& ambience) {
    return {ambience.sky.ToLinear(), ambience.ground.ToLinear(), ambience.key.ToLinear(),
            Vec4(Normalized(ambience.keyDirection), 0)};
}

/// Metres to the nearest edge; negative outside.
float DepthIn(const Rect& area, Vec3 point) {
    const Vec2 margins = Min(ToXz(point) - area.Min(), area.Max() - ToXz(point));
    return Min(margins.x, margins.y);
}

}  // namespace

void ZoneMap::Rebuild(std::span<LightZone* const> zones) {
    _zones.clear();
    // Keeps no pointer to the zone itself.
    for (const LightZone* zone : zones) _zones.push_back({zone->Area(), SampleOf(zone->GetAmbience())});
}

ZoneMap::Sample ZoneMap::AmbienceAt(Vec3 point) const {
    static const Sample Fallback = SampleOf({});
    Sample sum{};
    float total = 0;
    for (const Zone& zone : _zones) {
        // A point 0.15 metres inside one zone and as far outside its neighbour weighs 0.75 and
        // 0.25.
        const float weight = InverseLerp(-BlendReach, BlendReach, DepthIn(zone.area, point));
        if (!(weight > 0)) continue;
        total += weight;
        for (size_t i = 0; i < sum.size(); ++i) sum[i] += zone.ambience[i] * weight;
    }
    // No zone is close enough to blend, so the nearest one counts alone.
    if (total == 0) return _zones.empty() ? Fallback : Deepest(point)->ambience;
    for (Vec4& value : sum) value /= total;
    // The mean of unit directions that differ is shorter than 1.
    sum.back() = Vec4(Normalized(Vec3(sum.back())), 0);
    return sum;
}

const Rect* ZoneMap::AreaAround(Vec3 point) const {
    const Zone* zone = Deepest(point);
    return zone && DepthIn(zone->area, point) >= 0 ? &zone->area : nullptr;
}

const ZoneMap::Zone* ZoneMap::Deepest(Vec3 point) const {
    if (_zones.empty()) return nullptr;
    // Of zones equally deep, the first in the list wins.
    return &*std::ranges::max_element(_zones, {}, [&](const Zone& zone) { return DepthIn(zone.area, point); });
}

}  // namespace engine
