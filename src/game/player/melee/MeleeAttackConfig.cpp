/*
 * Maps the melee tuning values to the names under which a record stores them. MeleeAttackService
 * reads them for the reach of its casts and for the delay, damage and impulse of a punch.
 */
#include "game/player/melee/MeleeAttackConfig.h"

namespace fernwick {

void MeleeAttackConfig::Describe(Schema<MeleeAttackConfig>& schema) {
    // HitMask is the one value that the struct gives no initializer of its own.
    schema.Extends<Record>()
        .Field("hitRaycastDistance", &MeleeAttackConfig::HitRaycastDistance)
        .Field("spherecastRadius", &MeleeAttackConfig::SpherecastRadius)
        .Field("hitMask", &MeleeAttackConfig::HitMask)
        .Field("fistMaxAttackDistance", &MeleeAttackConfig::FistMaxAttackDistance)
        .Field("fistHitDelay", &MeleeAttackConfig::FistHitDelay)
        .Field("minFistDamage", &MeleeAttackConfig::MinFistDamage)
        .Field("maxFistDamage", &MeleeAttackConfig::MaxFistDamage)
        .Field("fistImpulsePower", &MeleeAttackConfig::FistImpulsePower)
        .Field("fistAttackDelay", &MeleeAttackConfig::FistAttackDelay)
        .Field("rightToLeftHandAttackChance", &MeleeAttackConfig::RightToLeftHandAttackChance);
}

}  // namespace fernwick
