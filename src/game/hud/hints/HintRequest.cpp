/*
 * Binds the palette's members to their names in the schema: the hint type is required, while
 * colours and texts are plain fields.
 */
#include "game/hud/hints/HintRequest.h"

namespace fernwick {

void HintPalette::Describe(Schema<HintPalette>& schema) {
    schema.Required("hintType", &HintPalette::hintType)
        .Field("hintColor", &HintPalette::hintColor)
        .Field("hintCompleteColor", &HintPalette::hintCompleteColor)
        .Field("progressInfoText", &HintPalette::progressInfoText)
        .Field("completeProgressInfoText", &HintPalette::completeProgressInfoText);
}

}  // namespace fernwick
