#pragma once

#include "game/painting/tools/ToolUseAdapter.h"

namespace fernwick {

class CleanBrush;
class CleanBrushPaintLogic;
class IToolUseEffects;

/// Puts the scrubbing brush on the use button: its head spins and it scrubs what the player looks at.
class CleanBrushAdapter final : public ToolUseAdapter {
public:
    static void Describe(Schema<CleanBrushAdapter>& schema);

private:
    void SwitchOn() override;
    void SwitchOff() override;

    Ref<CleanBrush> _cleanBrush;
    Ref<CleanBrushPaintLogic> _paintBrush;
    Ref<IToolUseEffects> _dirtFxCreator;
};

}  // namespace fernwick
