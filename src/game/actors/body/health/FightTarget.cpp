/*
 * Publishes a fight target's body, head, eye target and fight permission to the schema; the
 * fighting flag stays out of it.
 */
#include "game/actors/body/health/FightTarget.h"

#include "game/actors/eyetargets/EyeTarget.h"

namespace fernwick {

void FightTarget::Describe(Schema<FightTarget>& schema) {
    schema.Field("body", &FightTarget::_body)
        .Field("head", &FightTarget::_head)
        .Field("eyeTarget", &FightTarget::_eyeTarget)
        .Field("canFight", &FightTarget::_canFight);
}

}  // namespace fernwick
