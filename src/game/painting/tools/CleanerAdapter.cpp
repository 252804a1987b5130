#include "game/painting/tools/CleanerAdapter.h"

#include "game/painting/agent/AgentCleaner.h"

namespace fernwick {

void CleanerAdapter::Describe(Schema<CleanerAdapter>& schema) {
    schema.Extends<ToolUseAdapter>()
        .Required("agentCleaner", &CleanerAdapter::_agentCleaner)
        .Field("usingClip", &CleanerAdapter::_useClip);
}

void CleanerAdapter::BeginUse() {
    _agentCleaner->Use();
    PlayPressFeedback();
    PlayUsingPose();
}

void CleanerAdapter::StopUse() {
    _agentCleaner->Stop();
    StopPressFeedback();
    StopUsingPose();
}

}  // namespace fernwick
