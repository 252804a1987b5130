/*
 * Starts and stops the mop's ray painting, then its effects if it has any. The constructor asks
 * for FeedbackFirst, so both calls come after the press feedback has been started or stopped.
 */
#include "game/painting/tools/MopAdapter.h"

#include "game/painting/tools/CameraRayPaintLogic.h"
#include "game/painting/tools/IToolUseEffects.h"

namespace fernwick {

void MopAdapter::Describe(Schema<MopAdapter>& schema) {
    schema.Extends<ToolUseAdapter>()
        .Required("paintBrush", &MopAdapter::_paintBrush)
        .Field("dirtFxCreator", &MopAdapter::_dirtFxCreator)
        .Field("useClip", &MopAdapter::_useClip);
}

void MopAdapter::SwitchOn() {
    _paintBrush->Paint();
    if (_dirtFxCreator) _dirtFxCreator->StartUse();
}

void MopAdapter::SwitchOff() {
    _paintBrush->StopPainting();
    if (_dirtFxCreator) _dirtFxCreator->StopUse();
}

}  // namespace fernwick
