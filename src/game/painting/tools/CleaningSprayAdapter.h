#pragma once

#include "game/painting/tools/ToolUseAdapter.h"

namespace fernwick {

class CleaningSpray;

/// Puts the spray bottle on the use button.
class CleaningSprayAdapter final : public ToolUseAdapter {
public:
    static void Describe(Schema<CleaningSprayAdapter>& schema);

    void BeginUse() override;
    void StopUse() override;

private:
    Ref<CleaningSpray> _cleaningSpray;
};

}  // namespace fernwick
