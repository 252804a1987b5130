/*
 * Binds the VIP game's tuning fields to their names in the schema, on top of what Record
 * describes.
 */
#include "game/vip/minigame/VipMinigameConfig.h"

namespace fernwick {

void VipMinigameConfig::Describe(Schema<VipMinigameConfig>& schema) {
    using Self = VipMinigameConfig;
    // The fields are bound raw, and the ranges are kept by the accessors alone. A drainRateMax of
    // 0.02 beside a drainRateStart of 0.05 stays 0.02 in the field, while DrainRateMax() gives
    // 0.05.
    schema.Extends<Record>()
        .Field("startPowerFill", &Self::_startPowerFill)
        .Field("powerPerHit", &Self::_powerPerHit)
        .Field("drainRateStart", &Self::_drainRateStart)
        .Field("drainRateMax", &Self::_drainRateMax)
        .Field("rampDurationSeconds", &Self::_rampDurationSeconds)
        .Field("targetFillRate", &Self::_targetFillRate)
        .Field("targetFillDecayRate", &Self::_targetFillDecayRate)
        .Field("concurrentTargetCount", &Self::_concurrentTargetCount)
        .Field("respawnDelaySeconds", &Self::_respawnDelaySeconds)
        .Field("spawnOffsetMin", &Self::_spawnOffsetMin)
        .Field("spawnOffsetMax", &Self::_spawnOffsetMax)
        .Field("aimMaxDistance", &Self::_aimMaxDistance)
        .Field("aimRadius", &Self::_aimRadius)
        .Field("targetLayerMask", &Self::_targetLayerMask)
        .Field("occlusionLayerMask", &Self::_occlusionLayerMask)
        .Field("pointsPerHit", &Self::_pointsPerHit);
}

}  // namespace fernwick
