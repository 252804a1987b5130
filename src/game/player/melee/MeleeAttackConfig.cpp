#include "game/player/melee/MeleeAttackConfig.h"

namespace fernwick {

void MeleeAttackConfig::Describe(Schema<MeleeAttackConfig>& schema) {
    schema.Extends<Record>()
        .Field("hitRaycastDistance", &MeleeAttackConfig::hitRaycastDistance)
        .Field("spherecastRadius", &MeleeAttackConfig::spherecastRadius)
        .Field("hitMask", &MeleeAttackConfig::hitMask)
        .Field("fistMaxAttackDistance", &MeleeAttackConfig::fistMaxAttackDistance)
        .Field("fistHitDelay", &MeleeAttackConfig::fistHitDelay)
        .Field("minFistDamage", &MeleeAttackConfig::minFistDamage)
        .Field("maxFistDamage", &MeleeAttackConfig::maxFistDamage)
        .Field("fistImpulsePower", &MeleeAttackConfig::fistImpulsePower)
        .Field("fistAttackDelay", &MeleeAttackConfig::fistAttackDelay)
        .Field("rightToLeftHandAttackChance", &MeleeAttackConfig::rightToLeftHandAttackChance);
}

}  // namespace fernwick
