#pragma once

#include <span>

#include "game/actors/zones/ZoneName.h"
#include "game/core/Game.h"

namespace fernwick {

/// The scene's named zones, as the actors' own modules ask about them. The guests' registry of zones answers; a
/// scene without one has no zones.
class IZones {
public:
    virtual ~IZones() = default;
    /// Whether the point lies in at least one of the named zones.
    virtual bool CheckZone(Vec3 point, std::span<const ZoneName> zoneNames) const = 0;
};

}  // namespace fernwick
