#include "game/minigames/panel/BowlingModePanel.h"

#include <fmt/args.h>

#include "engine/ui/Text.h"

namespace fernwick {

void BowlingModePanel::Describe(Schema<BowlingModePanel>& schema) {
    schema.Extends<EventModePanel>()
        .Field("highScoreText", &BowlingModePanel::_highScoreText)
        .Field("currentScoreText", &BowlingModePanel::_currentScoreText)
        .Field("throwsLeftText", &BowlingModePanel::_throwsLeftText)
        .Field("highScoreFormat", &BowlingModePanel::_highScoreFormat)
        .Field("currentScoreFormat", &BowlingModePanel::_currentScoreFormat)
        .Field("throwsLeftFormat", &BowlingModePanel::_throwsLeftFormat);
}

void BowlingModePanel::SetHighScore(int value) { Write(_highScoreText, _highScoreFormat, value); }
void BowlingModePanel::SetCurrentScore(int value) { Write(_currentScoreText, _currentScoreFormat, value); }
void BowlingModePanel::SetThrowsLeft(int value) { Write(_throwsLeftText, _throwsLeftFormat, value); }

void BowlingModePanel::Write(const Ref<Text>& label, const std::string& format, int value) {
    if (!label) return;
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    arguments.push_back(value);
    try {
        label->SetText(fmt::vformat(format, arguments));
    } catch (const fmt::format_error& error) {
        Log::Error("[BowlingModePanel] \"{}\": {}", format, error.what());
    }
}

}  // namespace fernwick
