/*
 * Builds a lookup by name from the scene's zone list on waking, which both queries then read;
 * before that they find nothing.
 */
#include "game/guests/zones/Zones.h"

#include "engine/base/EnumNames.h"
#include "game/guests/zones/Zone.h"

namespace fernwick {

void Zones::Describe(Schema<Zones>& schema) { schema.Field("zones", &Zones::_zones); }

void Zones::Awake() {
    _zonesDictionary.clear();
    for (const Ref<Zone>& zone : _zones) {
        if (!zone) continue;
        // try_emplace leaves an existing entry alone, so list order decides which duplicate is
        // kept. Only names are read here, as a zone sets its box in its own Awake.
        const auto [at, added] = _zonesDictionary.try_emplace(zone->GetZoneName(), zone);
        if (!added) {
            Log::Warning("{} and {} have one name; only the first counts", at->second->Owner().Path(),
                         zone->Owner().Path());
        }
    }
}

bool Zones::CheckZone(Vec3 point, std::span<const ZoneName> zoneNames) const {
    for (const ZoneName name : zoneNames) {
        const auto found = _zonesDictionary.find(name);
        // A name without a zone is passed over without a warning, unlike in GetZone.
        if (found != _zonesDictionary.end() && found->second && found->second->CheckZone(point)) return true;
    }
    return false;
}

Ref<Zone> Zones::GetZone(ZoneName zoneName) const {
    const auto found = _zonesDictionary.find(zoneName);
    if (found == _zonesDictionary.end()) {
        Log::Warning("The scene has no zone {}", EnumName(zoneName));
        return nullptr;
    }
    return found->second;
}

}  // namespace fernwick
