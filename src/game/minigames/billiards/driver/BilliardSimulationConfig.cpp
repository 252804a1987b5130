/*
 * Names the record's fields for the schema, in addition to those of Record.
 * BilliardSimulationDriver hands the restitutions, friction and limits to its simulations in
 * EnterEvent, so a change to them waits for the next event. The drags are read at every capture of
 * the table and previewTraceSeconds at every trace, so those take effect sooner.
 */
#include "game/minigames/billiards/driver/BilliardSimulationConfig.h"

namespace fernwick {

void BilliardSimulationConfig::Describe(Schema<BilliardSimulationConfig>& schema) {
    schema.Extends<Record>()
        .Field("cueBallDrag", &BilliardSimulationConfig::cueBallDrag)
        .Field("objectBallDrag", &BilliardSimulationConfig::objectBallDrag)
        .Field("rollingFriction", &BilliardSimulationConfig::rollingFriction)
        .Field("ballRestitution", &BilliardSimulationConfig::ballRestitution)
        .Field("railRestitution", &BilliardSimulationConfig::railRestitution)
        .Field("stopSpeed", &BilliardSimulationConfig::stopSpeed)
        .Field("pocketCaptureRadius", &BilliardSimulationConfig::pocketCaptureRadius)
        .Field("railEndExtension", &BilliardSimulationConfig::railEndExtension)
        .Field("tableBoundsMargin", &BilliardSimulationConfig::tableBoundsMargin)
        .Field("previewTraceSeconds", &BilliardSimulationConfig::previewTraceSeconds)
        .Field("maxImpactEventsPerStep", &BilliardSimulationConfig::maxImpactEventsPerStep);
}

}  // namespace fernwick
