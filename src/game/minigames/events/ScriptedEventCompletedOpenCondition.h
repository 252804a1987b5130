#pragma once

#include "game/hud/taskitems/CountedOpenCondition.h"

namespace fernwick {

class ScriptedEvent;

/// Met once its set piece has been played to its end so many times, over as many evenings as it takes; a run cut
/// short does not count.
class ScriptedEventCompletedOpenCondition final : public CountedOpenCondition {
public:
    static void Describe(Schema<ScriptedEventCompletedOpenCondition>& schema);

private:
    void SubscribeToSource() override;
    void UnsubscribeFromSource() override;
    void OnEventCompleted() { IncrementCount(); }

    Ref<ScriptedEvent> scriptedEvent;
};

}  // namespace fernwick
