#pragma once

#include "game/painting/tools/ToolUseAdapter.h"

namespace fernwick {

class PaintBrush;

/// Puts the paint roller on the use button, with the rumble of its sleeve.
class PaintRollerAdapter final : public ToolUseAdapter {
public:
    static void Describe(Schema<PaintRollerAdapter>& schema);

private:
    void SwitchOn() override;
    void SwitchOff() override;

    Ref<PaintBrush> _paintBrush;
};

}  // namespace fernwick
