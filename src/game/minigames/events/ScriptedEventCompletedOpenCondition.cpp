/*
 * Counts how often a scripted event completes: while subscribed, it passes each OnCompleted to the
 * counting base, and it does not listen for stopped runs.
 */
#include "game/minigames/events/ScriptedEventCompletedOpenCondition.h"

#include "game/minigames/events/ScriptedEvent.h"

namespace fernwick {

void ScriptedEventCompletedOpenCondition::Describe(Schema<ScriptedEventCompletedOpenCondition>& schema) {
    schema.Extends<CountedOpenCondition>().Required("scriptedEvent",
                                                    &ScriptedEventCompletedOpenCondition::scriptedEvent);
}

void ScriptedEventCompletedOpenCondition::SubscribeToSource() {
    scriptedEvent->OnCompleted.Add(this, &ScriptedEventCompletedOpenCondition::OnEventCompleted);
}

void ScriptedEventCompletedOpenCondition::UnsubscribeFromSource() {
    // The event may already be gone when the subscription ends, so it is checked first.
    if (scriptedEvent) scriptedEvent->OnCompleted.Remove(this, &ScriptedEventCompletedOpenCondition::OnEventCompleted);
}

}  // namespace fernwick
