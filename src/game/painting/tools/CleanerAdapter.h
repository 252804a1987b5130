#pragma once

#include "game/painting/tools/ToolUseAdapter.h"

namespace fernwick {

class AgentCleaner;

/// Puts the bottle of cleaning agent on the use button.
class CleanerAdapter final : public ToolUseAdapter {
public:
    static void Describe(Schema<CleanerAdapter>& schema);

private:
    void SwitchOn() override;
    void SwitchOff() override;

    Ref<AgentCleaner> _agentCleaner;
};

}  // namespace fernwick
