/*
 * Shows the boxing session to the player: power bar, target zone, scores and attempts left.
 * BoxingEvent feeds it fractions of the bar and whole numbers, which become positions, widths and
 * formatted text. The running score, the final result and a new record share one text, so the
 * order of writes matters: WaitForScoreAnim lets a count-up end before the result is written.
 */
#include "game/minigames/boxing/BoxingModePanel.h"

#include "engine/scene/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/minigames/boxing/BoxingConfig.h"
#include "game/minigames/panel/PanelText.h"
#include "game/player/input/touch/CustomButton.h"

namespace fernwick {

void BoxingModePanel::Describe(Schema<BoxingModePanel>& schema) {
    using Self = BoxingModePanel;
    schema.Extends<EventModePanel>()
        .Required("config", &Self::config)
        .Required("hitButton", &Self::hitButton)
        .Required("powerBar", &Self::powerBar)
        .Required("slidingBar", &Self::slidingBar)
        .Required("mediumBar", &Self::mediumBar)
        .Required("perfectBar", &Self::perfectBar)
        .Field("slideHalfWidth", &Self::slideHalfWidth)
        .Field("currentScoreText", &Self::currentScoreText)
        .Field("highScoreText", &Self::highScoreText)
        .Field("attemptsText", &Self::attemptsText)
        .Field("currentScoreFormat", &Self::currentScoreFormat)
        .Field("highScoreFormat", &Self::highScoreFormat)
        .Field("attemptsFormat", &Self::attemptsFormat)
        .Field("newRecordFormat", &Self::newRecordFormat)
        .Field("finalFormat", &Self::finalFormat)
        .Field("scorePunchScale", &Self::scorePunchScale);
}

void BoxingModePanel::Awake() {
    EventModePanel::Awake();
    // Hidden from the start; BoxingEvent shows the bar for each attempt once the zone has been
    // placed.
    HidePowerBar();
}

void BoxingModePanel::OnEnable() {
    EventModePanel::OnEnable();
    // Pointer down, not a finished click, so the punch is timed by the finger landing and not by
    // its lifting.
    ListenWhileEnabled(hitButton, &CustomButton::OnPointerDownAction, &BoxingModePanel::HandleHitPressed);
}

void BoxingModePanel::SetSliderNormalized(float normalized) {
    // The marker moves along x alone and keeps the height it was laid out at.
    slidingBar->SetAnchoredPosition({NormalizedToX(normalized), slidingBar->AnchoredPosition().y});
}

// Both margins are half widths, as BoxingConfig gives them, and both bands share one centre:
// margins of 0.15 and 0.3 about 0.5 stand for 0.35 to 0.65 and 0.2 to 0.8.
void BoxingModePanel::SetZone(float center, float superMargin, float mediumMargin) {
    perfectBar->SetSize({MarginToWidth(superMargin), perfectBar->Size().y});
    mediumBar->SetSize({MarginToWidth(mediumMargin), mediumBar->Size().y});
    perfectBar->SetAnchoredPosition({NormalizedToX(center), perfectBar->AnchoredPosition().y});
    mediumBar->SetAnchoredPosition({NormalizedToX(center), mediumBar->AnchoredPosition().y});
}

void BoxingModePanel::SetHighScore(int value) { WriteFormatted(highScoreText, highScoreFormat, value); }
void BoxingModePanel::SetAttemptsLeft(int value) { WriteFormatted(attemptsText, attemptsFormat, value); }
void BoxingModePanel::SetCurrentScore(int value) { WriteFormatted(currentScoreText, currentScoreFormat, value); }
void BoxingModePanel::ShowNewRecord(int score) { WriteFormatted(currentScoreText, newRecordFormat, score); }
void BoxingModePanel::ShowFinal(int score) { WriteFormatted(currentScoreText, finalFormat, score); }

void BoxingModePanel::AnimateScore(int from, int to) {
    // An earlier count-up left running would write its own numbers into the same text.
    _scoreSequence.Kill();
    const float duration = config->ScoreAnimDuration();
    Sequence sequence =
        Tweens::NewSequence(&Owner()).Append(Tweens::Value(this, float(from), float(to), duration, [this](float value) {
                                                 // Rounded to the nearest whole point: 522.6 shows as
                                                 // 523, where a plain cast would show 522.
                                                 SetCurrentScore(static_cast<int>(std::nearbyint(value)));
                                             }).SetEase(config->ScoreCountCurve()));
    // Without the text there is nothing to scale, but the count still runs, so WaitForScoreAnim
    // paces the session the same way.
    if (currentScoreText)
        sequence.Join(Tweens::PunchScale(currentScoreText->Owner(), Vec3(scorePunchScale), duration, 1, 1));
    _scoreSequence = sequence;
}

Routine BoxingModePanel::WaitForScoreAnim() {
    while (_scoreSequence.IsActive()) co_await NextFrame();
}

}  // namespace fernwick
