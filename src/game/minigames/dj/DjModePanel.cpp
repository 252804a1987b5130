/*
 * Writes the score and the best into their own text fields, each through a format string that the
 * data can replace, and leaves the rest of the panel's behaviour to EventModePanel.
 */
#include "game/minigames/dj/DjModePanel.h"

#include "engine/ui/Text.h"
#include "game/minigames/panel/PanelText.h"

namespace fernwick {

void DjModePanel::Describe(Schema<DjModePanel>& schema) {
    using Self = DjModePanel;
    schema.Extends<EventModePanel>()
        .Field("currentScoreText", &Self::currentScoreText)
        .Field("highScoreText", &Self::highScoreText)
        .Field("currentScoreFormat", &Self::currentScoreFormat)
        .Field("highScoreFormat", &Self::highScoreFormat);
}

void DjModePanel::SetCurrentScore(int value) { WriteFormatted(currentScoreText, currentScoreFormat, value); }
void DjModePanel::SetHighScore(int value) { WriteFormatted(highScoreText, highScoreFormat, value); }

}  // namespace fernwick
