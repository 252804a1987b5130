#pragma once

#include "game/core/Game.h"

namespace fernwick {

class AgentCleanable;
class PaintableContainer;

/// Stops a stain's foam once the stain has been wiped away.
class PaintableDirtyAgentCleanable final : public Component {
public:
    static void Describe(Schema<PaintableDirtyAgentCleanable>& schema) { schema.NoSettings(); }

private:
    void Awake() override;
    void OnEnable() override;
    void OnPainted();

    Ref<PaintableContainer> _paintableContainer;
    Ref<AgentCleanable> _agentCleanable;
};

}  // namespace fernwick
