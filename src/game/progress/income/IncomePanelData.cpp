/*
 * Reads one income's panel settings, then fills the gaps: the two optional icons fall back to the
 * required one.
 */
#include "game/progress/income/IncomePanelData.h"

namespace fernwick {

void IncomePanelData::Describe(Schema<IncomePanelData>& schema) {
    schema.Required("icon", &IncomePanelData::icon)
        .Field("incomeDetectIcon", &IncomePanelData::incomeDetectIcon)
        .Field("hintIcon", &IncomePanelData::hintIcon)
        .Required("title", &IncomePanelData::title)
        .Required("price", &IncomePanelData::price)
        .AfterRead(&IncomePanelData::FillInIcons);
}

void IncomePanelData::FillInIcons() {
    // Runs after reading, when the main icon is already set.
    if (!incomeDetectIcon) incomeDetectIcon = icon;
    if (!hintIcon) hintIcon = icon;
}

}  // namespace fernwick
