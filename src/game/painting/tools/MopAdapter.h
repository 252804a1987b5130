#pragma once

#include "game/painting/tools/ToolUseAdapter.h"

namespace fernwick {

class IToolUseEffects;
class MopPaintLogic;

/// Puts the mop on the use button. Its sound starts before it paints, and stops before it stops.
class MopAdapter final : public ToolUseAdapter {
public:
    static void Describe(Schema<MopAdapter>& schema);

    MopAdapter() : ToolUseAdapter(Order::FeedbackFirst) {}

private:
    void SwitchOn() override;
    void SwitchOff() override;

    Ref<MopPaintLogic> _paintBrush;
    Ref<IToolUseEffects> _dirtFxCreator;
};

}  // namespace fernwick
