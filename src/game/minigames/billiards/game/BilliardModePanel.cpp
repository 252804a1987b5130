/*
 * Writes the number of balls left into the panel's text through a format string that the schema
 * lets data replace, while the text itself must be set.
 */
#include "game/minigames/billiards/game/BilliardModePanel.h"

#include "engine/ui/Text.h"
#include "game/minigames/panel/PanelText.h"

namespace fernwick {

void BilliardModePanel::Describe(Schema<BilliardModePanel>& schema) {
    schema.Extends<EventModePanel>()
        .Required("ballsLeftText", &BilliardModePanel::_ballsLeftText)
        .Field("ballsLeftFormat", &BilliardModePanel::_ballsLeftFormat);
}

void BilliardModePanel::SetBallsLeft(int value) { WriteFormatted(_ballsLeftText, _ballsLeftFormat, value); }

}  // namespace fernwick
