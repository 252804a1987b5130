#pragma once

#include "game/core/Game.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// How the billiards game's balls roll, bounce and drop.
struct BilliardSimulationConfig final : Record {
    static void Describe(Schema<BilliardSimulationConfig>& schema);

    float cueBallDrag = 0.55f;     ///< Per second.
    float objectBallDrag = 0.35f;  ///< Per second.
    float rollingFriction = 2.5f;  ///< Metres a second lost each second.
    float ballRestitution = 1;     ///< Ball against ball.
    float railRestitution = 0.6f;  ///< The cushions, and the edge of the table's bounds.
    float stopSpeed = 0.1f;        ///< Metres a second below which a ball stops.
    float pocketCaptureRadius = 0.06f;
    float railEndExtension = 0;       ///< Metres by which each cushion's face reaches past its ends.
    float tableBoundsMargin = 0.05f;  ///< Metres round the cushions' faces.
    float previewTraceSeconds = 2;
    int maxImpactEventsPerStep = 8;
};

}  // namespace fernwick
