/*
 * Feeds the darts event's session score changes to the base condition, with the required score set
 * before the binding.
 */
#include "game/minigames/darts/DartsScoreOpenCondition.h"

#include "game/minigames/darts/DartsEvent.h"

namespace fernwick {

void DartsScoreOpenCondition::Describe(Schema<DartsScoreOpenCondition>& schema) {
    schema.Extends<SessionScoreOpenCondition>()
        .Required("dartsEvent", &DartsScoreOpenCondition::_dartsEvent)
        .Field("requiredScore", &DartsScoreOpenCondition::_requiredScore);
}

void DartsScoreOpenCondition::Initialize() {
    SessionScoreOpenCondition::Initialize();
    // The base goes first, as a condition already completed needs no binding.
    if (IsCompleted()) return;
    SetRequiredScore(_requiredScore);
    BindSession(_dartsEvent->OnSessionScoreChanged, *_dartsEvent);
}

}  // namespace fernwick
