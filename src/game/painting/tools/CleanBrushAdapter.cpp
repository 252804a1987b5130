/*
 * Turns a press into three starts, the spinning head, the ray painting and the effects, and a
 * release into their three stops in the same order.
 */
#include "game/painting/tools/CleanBrushAdapter.h"

#include "game/painting/tools/CameraRayPaintLogic.h"
#include "game/painting/tools/CleanBrush.h"
#include "game/painting/tools/IToolUseEffects.h"

namespace fernwick {

void CleanBrushAdapter::Describe(Schema<CleanBrushAdapter>& schema) {
    schema.Extends<ToolUseAdapter>()
        .Required("cleanBrush", &CleanBrushAdapter::_cleanBrush)
        .Required("paintBrush", &CleanBrushAdapter::_paintBrush)
        .Required("dirtFxCreator", &CleanBrushAdapter::_dirtFxCreator)
        .Field("useClip", &CleanBrushAdapter::_useClip);
}

void CleanBrushAdapter::SwitchOn() {
    _cleanBrush->Use();
    _paintBrush->Paint();
    // The effects are a required field for this adapter, so they are used without a null check.
    _dirtFxCreator->StartUse();
}

void CleanBrushAdapter::SwitchOff() {
    _cleanBrush->Stop();
    _paintBrush->StopPainting();
    _dirtFxCreator->StopUse();
}

}  // namespace fernwick
