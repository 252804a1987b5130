#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class LightZone;

/// The light zones as they were at one moment, ready to be asked about many points.
class ZoneMap {
public:
    /// Sky, ground and key colour in linear light, and the unit direction to the key light.
    using Sample = std::array<Vec4, 4>;

    void Rebuild(std::span<LightZone* const> zones);

    Sample AmbienceAt(Vec3 point) const;
    /// The area of the zone that the point lies deepest in; null if it lies in none.
    const Rect* AreaAround(Vec3 point) const;

private:
    struct Zone {
        Rect area;
        Sample ambience;
    };

    const Zone* Deepest(Vec3 point) const;

    std::vector<Zone> _zones;
};

}  // namespace engine
