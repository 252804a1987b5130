#pragma once

#include "engine/scene/Layers.h"
#include "game/core/Game.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// The reach of every blow, and the strength of a bare fist.
struct MeleeAttackConfig final : Record {
    static void Describe(Schema<MeleeAttackConfig>& schema);

    float hitRaycastDistance = 1;     ///< Metres from the camera.
    float spherecastRadius = 0.1f;    ///< Metres by which a blow may miss.
    LayerMask hitMask;                ///< What can be hit.
    float fistMaxAttackDistance = 1;  ///< Metres that a punch may carry the arm.
    float fistHitDelay = 0.1f;        ///< Seconds from the press to the blow.
    float minFistDamage = 1;
    float maxFistDamage = 10;
    float fistImpulsePower = 10;               ///< Newton seconds.
    float fistAttackDelay = 0.2f;              ///< Least seconds between two punches.
    float rightToLeftHandAttackChance = 0.5f;  ///< The right hand's share of the punches, 0..1.
};

}  // namespace fernwick
