/*
 * Writes the session's numbers into their labels and animates the word for each judgment. The
 * setters pass a label and its format to WriteFormatted(), so wording can be changed through the
 * described fields. FlashJudgment() keeps its running animation in _judgmentTween, which the next
 * flash or OnDisable() kills.
 */
#include "game/minigames/drums/DrumsModePanel.h"

#include <cmath>

#include "engine/scene/Tweens.h"
#include "engine/ui/Text.h"
#include "game/minigames/panel/PanelText.h"

namespace fernwick {

void DrumsModePanel::Describe(Schema<DrumsModePanel>& schema) {
    using Self = DrumsModePanel;
    schema.Extends<EventModePanel>()
        .Field("highScoreText", &Self::_highScoreText)
        .Field("currentScoreText", &Self::_currentScoreText)
        .Field("comboText", &Self::_comboText)
        .Field("accuracyText", &Self::_accuracyText)
        .Field("judgmentText", &Self::_judgmentText)
        .Field("missesText", &Self::missesText)
        .Field("highScoreFormat", &Self::_highScoreFormat)
        .Field("currentScoreFormat", &Self::_currentScoreFormat)
        .Field("comboFormat", &Self::_comboFormat)
        .Field("accuracyFormat", &Self::_accuracyFormat)
        .Field("missesFormat", &Self::missesFormat)
        .Field("judgmentFlashDuration", &Self::_judgmentFlashDuration)
        .Field("judgmentPunch", &Self::_judgmentPunch);
}

void DrumsModePanel::SetHighScore(int value) { WriteFormatted(_highScoreText, _highScoreFormat, value); }
void DrumsModePanel::SetCurrentScore(int value) { WriteFormatted(_currentScoreText, _currentScoreFormat, value); }
void DrumsModePanel::SetCombo(int combo, int multiplier) {
    // The order fixes the placeholders: {0} is the combo and {1} the multiplier, so 12 and 3 read
    // "Combo: 12  x3" in the default format.
    WriteFormatted(_comboText, _comboFormat, {combo, multiplier});
}
void DrumsModePanel::SetMisses(int value) { WriteFormatted(missesText, missesFormat, value); }

void DrumsModePanel::SetAccuracy(float percent) {
    // Rounded before formatting, because a cast alone would cut 66.7 down to 66 instead of 67.
    WriteFormatted(_accuracyText, _accuracyFormat, {static_cast<int>(std::round(percent))});
}

void DrumsModePanel::FlashJudgment(std::string_view text, Color color) {
    // Killed before the label is touched, or the old animation would go on changing the scale and
    // alpha of the new word.
    _judgmentTween.Kill();
    if (!_judgmentText) return;
    Text& label = *_judgmentText;
    label.SetText(text);
    label.SetColor(color.WithAlpha(1));
    // A punch killed midway can leave the label at an odd size, so the next one starts again from
    // 1.
    label.Owner().SetLocalScale(Vec3(1));
    // Join() runs the fade alongside the punch. InQuad makes it slow at first: halfway through,
    // alpha is 1 - 0.5 * 0.5 = 0.75.
    _judgmentTween =
        Tweens::NewSequence(&label.Owner())
            .Append(Tweens::PunchScale(label.Owner(), Vec3(_judgmentPunch), _judgmentFlashDuration, 4, 0.5f))
            .Join(Tweens::Value(&label, 1.0f, 0.0f, _judgmentFlashDuration, [&label](float alpha) {
                      label.SetAlpha(alpha);
                  }).SetEase(Ease::InQuad));
}

}  // namespace fernwick
