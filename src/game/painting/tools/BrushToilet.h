#pragma once

#include "game/painting/tools/CameraRayPaintLogic.h"
#include "game/painting/tools/ToolUseAdapter.h"

namespace fernwick {

class IToolUseEffects;

/// The toilet brush: while it is in use, it scrubs what lies under the middle of the screen, such as a bowl.
class BrushToilet final : public CameraRayPaintLogic {
public:
    static void Describe(Schema<BrushToilet>& schema);
    BrushToilet() : CameraRayPaintLogic(5) {}

    void Clean() { Paint(); }
    void StopCleaning() { StopPainting(); }
};

/// Puts the toilet brush on the use button.
class BrushAdapter final : public ToolUseAdapter {
public:
    static void Describe(Schema<BrushAdapter>& schema);

private:
    void SwitchOn() override;
    void SwitchOff() override;

    Ref<BrushToilet> _paintBrush;
    Ref<IToolUseEffects> _dirtFxCreator;  ///< Its splashes and swish, if it has them.
};

}  // namespace fernwick
