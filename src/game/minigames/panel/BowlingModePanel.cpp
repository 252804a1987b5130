/*
 * Shows a game's three numbers by passing each, with its own label and format, to WriteFormatted.
 */
#include "game/minigames/panel/BowlingModePanel.h"

#include "engine/ui/Text.h"
#include "game/minigames/panel/PanelText.h"

namespace fernwick {

void BowlingModePanel::Describe(Schema<BowlingModePanel>& schema) {
    // Every field here is optional: a format that is not set keeps its default from the class.
    schema.Extends<EventModePanel>()
        .Field("highScoreText", &BowlingModePanel::_highScoreText)
        .Field("currentScoreText", &BowlingModePanel::_currentScoreText)
        .Field("throwsLeftText", &BowlingModePanel::_throwsLeftText)
        .Field("highScoreFormat", &BowlingModePanel::_highScoreFormat)
        .Field("currentScoreFormat", &BowlingModePanel::_currentScoreFormat)
        .Field("throwsLeftFormat", &BowlingModePanel::_throwsLeftFormat);
}

// With the default format, a value of 120 reads "Best: 120".
void BowlingModePanel::SetHighScore(int value) { WriteFormatted(_highScoreText, _highScoreFormat, value); }
void BowlingModePanel::SetCurrentScore(int value) { WriteFormatted(_currentScoreText, _currentScoreFormat, value); }
void BowlingModePanel::SetThrowsLeft(int value) { WriteFormatted(_throwsLeftText, _throwsLeftFormat, value); }

}  // namespace fernwick
