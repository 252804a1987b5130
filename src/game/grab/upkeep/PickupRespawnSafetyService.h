#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/records/Record.h"
#include "game/grab/pickups/PickupSet.h"

namespace fernwick {

class RecordService;

class MobileRespawnSafetyConfig final : public Record {
public:
    static void Describe(Schema<MobileRespawnSafetyConfig>& schema);

    float KillPlaneY = -2;  ///< The height below which a pickup is lost, in metres.
    int CheckIntervalFrames = 4;
};

/// Catches the pickups that fall out of the club: a pool's go back to it, the rest to their spawn points.
class PickupRespawnSafetyService final : public Service, public PickupSet {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Tick() override;
    void Rescue(Pickup& pickup) const;

    Ref<RecordService> _records;
    Asset<MobileRespawnSafetyConfig> _config;
    int _frameCounter = 0;
};

}  // namespace fernwick
