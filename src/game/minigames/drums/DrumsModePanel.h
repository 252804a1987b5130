#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/player/pause/EventModePanel.h"

namespace engine {
class Text;
}

namespace fernwick {

/// The drums game's panel: best, score, combo with its multiplier, accuracy and misses left, the word that judges
/// each note, and the way out. A label that is left out is left alone.
class DrumsModePanel final : public EventModePanel {
public:
    static void Describe(Schema<DrumsModePanel>& schema);

    void SetHighScore(int value);
    void SetCurrentScore(int value);
    void SetCombo(int combo, int multiplier);
    /// As a whole percentage, halves rounded away from nought.
    void SetAccuracy(float percent);
    void SetMisses(int value);
    /// A word that punches in and fades; the next one replaces it at once.
    void FlashJudgment(std::string_view text, Color color);

private:
    void OnDisable() override { _judgmentTween.Kill(); }

    Ref<Text> _highScoreText;
    Ref<Text> _currentScoreText;
    Ref<Text> _comboText;
    Ref<Text> _accuracyText;
    Ref<Text> _judgmentText;
    Ref<Text> missesText;
    std::string _highScoreFormat = "Best: {0}";
    std::string _currentScoreFormat = "Score: {0}";
    std::string _comboFormat = "Combo: {0}  x{1}";
    std::string _accuracyFormat = "Acc: {0:0}%";
    std::string missesFormat = "Misses: {0}";
    float _judgmentFlashDuration = 0.5f;  ///< Seconds that a judgment shows.
    float _judgmentPunch = 0.3f;          ///< How far its size punches out.

    Sequence _judgmentTween;
};

}  // namespace fernwick
