#pragma once

#include "game/core/records/Record.h"

namespace fernwick {

/// The tuning of the billiards game's aim: how a drag turns it, how a held press charges the shot, and how far the
/// preview lines reach.
class BilliardAimConfig final : public Record {
public:
    static void Describe(Schema<BilliardAimConfig>& schema);

    float DragSensitivityDegPerPx() const { return dragSensitivityDegPerPx; }
    float ChargeRate() const { return chargeRate; }
    float MinLaunchSpeed() const { return minLaunchSpeed; }
    float MaxLaunchSpeed() const { return maxLaunchSpeed; }
    float AimLinePreviewLength() const { return aimLinePreviewLength; }
    float TargetBallLinePreviewLength() const { return targetBallLinePreviewLength; }

private:
    float dragSensitivityDegPerPx = 0.4f;   ///< Degrees of aim per pixel of sideways drag.
    float chargeRate = 0.8f;                ///< Full charge in 1/rate seconds, then back down as long again.
    float minLaunchSpeed = 4;               ///< Metres a second at no charge.
    float maxLaunchSpeed = 18;              ///< At full charge, and the speed the preview traces at.
    float aimLinePreviewLength = 2.5f;      ///< Metres of the cue ball's line.
    float targetBallLinePreviewLength = 1;  ///< Metres of the struck ball's line.
};

}  // namespace fernwick
