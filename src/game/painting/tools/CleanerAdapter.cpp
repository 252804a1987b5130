/*
 * Forwards the use button to the cleaning agent's Use and Stop, while the base class adds the
 * feedback and the hands' animation.
 */
#include "game/painting/tools/CleanerAdapter.h"

#include "game/painting/agent/AgentCleaner.h"

namespace fernwick {

void CleanerAdapter::Describe(Schema<CleanerAdapter>& schema) {
    schema.Extends<ToolUseAdapter>()
        .Required("agentCleaner", &CleanerAdapter::_agentCleaner)
        .Field("usingClip", &CleanerAdapter::_useClip);
}

void CleanerAdapter::SwitchOn() { _agentCleaner->Use(); }

void CleanerAdapter::SwitchOff() { _agentCleaner->Stop(); }

}  // namespace fernwick
