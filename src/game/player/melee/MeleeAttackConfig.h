#pragma once

#include "engine/scene/Layers.h"
#include "game/core/Game.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// The reach of every blow, and the strength of a bare fist.
struct MeleeAttackConfig final : Record {
    static void Describe(Schema<MeleeAttackConfig>& schema);

    float HitRaycastDistance = 1;     ///< Metres from the camera.
    float SpherecastRadius = 0.1f;    ///< Metres by which a blow may miss.
    LayerMask HitMask;                ///< What can be hit.
    float FistMaxAttackDistance = 1;  ///< Metres that a punch may carry the arm.
    float FistHitDelay = 0.1f;        ///< Seconds from the press to the blow.
    float MinFistDamage = 1;
    float MaxFistDamage = 10;
    float FistImpulsePower = 10;               ///< Newton seconds.
    float FistAttackDelay = 0.2f;              ///< Least seconds between two punches.
    float RightToLeftHandAttackChance = 0.5f;  ///< The right hand's share of the punches, 0..1.
};

}  // namespace fernwick
