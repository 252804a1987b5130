#pragma once

#include "game/painting/tools/ToolUseAdapter.h"

namespace fernwick {

class CleaningSpray;

/// Puts the spray bottle on the use button.
class CleaningSprayAdapter final : public ToolUseAdapter {
public:
    static void Describe(Schema<CleaningSprayAdapter>& schema);

private:
    void SwitchOn() override;
    void SwitchOff() override;

    Ref<CleaningSpray> _cleaningSpray;
};

}  // namespace fernwick
