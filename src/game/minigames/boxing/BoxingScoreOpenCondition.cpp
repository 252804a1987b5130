/*
 * Makes a boxing session's score decide a task's opening: unless the base set-up finds the
 * condition already met, it passes on the required score, then the event's score signal, so the
 * threshold is in place before scores can arrive.
 */
#include "game/minigames/boxing/BoxingScoreOpenCondition.h"

#include "game/minigames/boxing/BoxingEvent.h"

namespace fernwick {

void BoxingScoreOpenCondition::Describe(Schema<BoxingScoreOpenCondition>& schema) {
    schema.Extends<SessionScoreOpenCondition>()
        .Required("boxingEvent", &BoxingScoreOpenCondition::_boxingEvent)
        .Field("requiredScore", &BoxingScoreOpenCondition::_requiredScore);
}

void BoxingScoreOpenCondition::Initialize() {
    SessionScoreOpenCondition::Initialize();
    if (IsCompleted()) return;
    SetRequiredScore(_requiredScore);
    BindSession(_boxingEvent->OnSessionScoreChanged, *_boxingEvent);
}

}  // namespace fernwick
