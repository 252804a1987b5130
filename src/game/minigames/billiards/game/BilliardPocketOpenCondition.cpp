/*
 * Ties a count of pocketed balls to a score condition: the base class keeps the score, and this
 * code gives it the threshold and the billiards event to follow.
 */
#include "game/minigames/billiards/game/BilliardPocketOpenCondition.h"

#include "game/minigames/billiards/game/BilliardEvent.h"

namespace fernwick {

void BilliardPocketOpenCondition::Describe(Schema<BilliardPocketOpenCondition>& schema) {
    schema.Extends<SessionScoreOpenCondition>()
        .Required("billiardEvent", &BilliardPocketOpenCondition::_billiardEvent)
        .Field("requiredPocketCount", &BilliardPocketOpenCondition::_requiredPocketCount);
}

void BilliardPocketOpenCondition::Initialize() {
    SessionScoreOpenCondition::Initialize();
    // A condition already met binds to no event.
    if (IsCompleted()) return;
    SetRequiredScore(_requiredPocketCount);
    BindSession(_billiardEvent->OnSessionPocketedChanged, *_billiardEvent);
}

}  // namespace fernwick
