#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/player/pause/EventModePanel.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace fernwick {

class BoxingConfig;
class CustomButton;

/// The boxing machine's panel: the power bar with its sliding marker and its target zone, best, score and punches
/// left, the hit button and the way out. The bar's marker and bands are centred on their parent at x = 0.
class BoxingModePanel final : public EventModePanel {
public:
    static void Describe(Schema<BoxingModePanel>& schema);

    /// A finger down on the hit button: the press itself counts.
    Event<> OnHitPressed;

    void ShowPowerBar() { powerBar->SetActive(true); }
    void HidePowerBar() { powerBar->SetActive(false); }
    void SetSliderNormalized(float normalized);
    void SetZone(float center, float superMargin, float mediumMargin);
    float NormalizedToX(float normalized) const { return (normalized - 0.5f) * 2 * slideHalfWidth; }
    float MarginToWidth(float margin) const { return margin * 4 * slideHalfWidth; }

    void SetHighScore(int value);
    void SetAttemptsLeft(int value);
    void SetCurrentScore(int value);
    void AnimateScore(int from, int to);
    Routine WaitForScoreAnim();
    void ShowNewRecord(int score);
    void ShowFinal(int score);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _scoreSequence.Kill(); }
    void HandleHitPressed() { OnHitPressed(); }
    static void Write(const Ref<Text>& label, const std::string& format, int value);

    Asset<BoxingConfig> config;
    Ref<CustomButton> hitButton;
    Ref<SceneObject> powerBar;
    Ref<RectTransform> slidingBar;
    Ref<RectTransform> mediumBar;
    Ref<RectTransform> perfectBar;
    float slideHalfWidth = 390;  ///< Half the bar's length, in its parent's units.
    Ref<Text> currentScoreText;
    Ref<Text> highScoreText;
    Ref<Text> attemptsText;
    std::string currentScoreFormat = "Score: {0}";
    std::string highScoreFormat = "Best: {0}";
    std::string attemptsFormat = "Punches: {0}";
    std::string newRecordFormat = "NEW BEST!\n{0}";
    std::string finalFormat = "Final: {0}";
    float scorePunchScale = 0.15f;

    Sequence _scoreSequence;
};

}  // namespace fernwick
