/*
 * Ties the shared session score condition to one bowling event, so that the event's score changes
 * are what it is measured by.
 */
#include "game/minigames/bowling/BowlingScoreOpenCondition.h"

#include "game/minigames/bowling/BowlingEvent.h"

namespace fernwick {

void BowlingScoreOpenCondition::Describe(Schema<BowlingScoreOpenCondition>& schema) {
    schema.Extends<SessionScoreOpenCondition>()
        .Required("bowlingEvent", &BowlingScoreOpenCondition::_bowlingEvent)
        .Field("requiredScore", &BowlingScoreOpenCondition::_requiredScore);
}

void BowlingScoreOpenCondition::Initialize() {
    SessionScoreOpenCondition::Initialize();
    // Tested after the base call: a condition already completed needs neither score nor
    // subscription.
    if (IsCompleted()) return;
    SetRequiredScore(_requiredScore);
    BindSession(_bowlingEvent->OnSessionScoreChanged, *_bowlingEvent);
}

}  // namespace fernwick
