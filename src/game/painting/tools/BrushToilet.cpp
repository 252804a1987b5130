/*
 * Passes the button's press and release to the toilet brush, which only sets or clears its
 * painting flag, and then to the effects.
 */
#include "game/painting/tools/BrushToilet.h"

#include "game/painting/tools/IToolUseEffects.h"

namespace fernwick {

void BrushToilet::Describe(Schema<BrushToilet>& schema) { schema.Extends<CameraRayPaintLogic>(); }

void BrushAdapter::Describe(Schema<BrushAdapter>& schema) {
    schema.Extends<ToolUseAdapter>()
        .Required("paintBrush", &BrushAdapter::_paintBrush)
        .Field("dirtFxCreator", &BrushAdapter::_dirtFxCreator)
        .Field("useClip", &BrushAdapter::_useClip);
}

void BrushAdapter::SwitchOn() {
    _paintBrush->Clean();
    // The effects are an optional field, so a brush without them still scrubs.
    if (_dirtFxCreator) _dirtFxCreator->StartUse();
}

void BrushAdapter::SwitchOff() {
    _paintBrush->StopCleaning();
    if (_dirtFxCreator) _dirtFxCreator->StopUse();
}

}  // namespace fernwick
