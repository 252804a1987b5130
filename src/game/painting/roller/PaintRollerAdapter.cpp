#include "game/painting/roller/PaintRollerAdapter.h"

#include "game/painting/roller/PaintBrush.h"

namespace fernwick {

void PaintRollerAdapter::Describe(Schema<PaintRollerAdapter>& schema) {
    schema.Extends<ToolUseAdapter>()
        .Required("paintBrush", &PaintRollerAdapter::_paintBrush)
        .Field("useClip", &PaintRollerAdapter::_useClip);
}

void PaintRollerAdapter::SwitchOn() { _paintBrush->Paint(); }

void PaintRollerAdapter::SwitchOff() { _paintBrush->StopPainting(); }

}  // namespace fernwick
