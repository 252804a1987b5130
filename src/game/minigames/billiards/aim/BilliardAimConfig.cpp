/*
 * Names the aim's six tuning values for the schema, on top of what Record describes itself. The
 * fields are private, so the aim reads them through the getters.
 */
#include "game/minigames/billiards/aim/BilliardAimConfig.h"

namespace fernwick {

void BilliardAimConfig::Describe(Schema<BilliardAimConfig>& schema) {
    using Self = BilliardAimConfig;
    schema.Extends<Record>()
        .Field("dragSensitivityDegPerPx", &Self::dragSensitivityDegPerPx)
        .Field("chargeRate", &Self::chargeRate)
        .Field("minLaunchSpeed", &Self::minLaunchSpeed)
        .Field("maxLaunchSpeed", &Self::maxLaunchSpeed)
        .Field("aimLinePreviewLength", &Self::aimLinePreviewLength)
        .Field("targetBallLinePreviewLength", &Self::targetBallLinePreviewLength);
}

}  // namespace fernwick
