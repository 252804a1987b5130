#pragma once

#include <map>

#include "game/actors/zones/IZones.h"
#include "game/core/Game.h"

namespace fernwick {

class Zone;

/// The scene's named zones, each name once, and whether a point lies in one of several of them.
class Zones final : public Component, public IZones {
public:
    static void Describe(Schema<Zones>& schema);

    /// True at the first of the named zones, in the order given, that holds the point; false for none or no names.
    bool CheckZone(Vec3 point, std::span<const ZoneName> zoneNames) const override;
    /// Empty, with a warning, when the scene has no zone of that name.
    Ref<Zone> GetZone(ZoneName zoneName) const;

private:
    void Awake() override;

    std::vector<Ref<Zone>> _zones;

    std::map<ZoneName, Ref<Zone>> _zonesDictionary;
};

}  // namespace fernwick
