#pragma once

#include "game/core/Game.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace fernwick {

/// The VIP dance game's panel: score, best and the power bar.
class VipRoomCanvas final : public Component {
public:
    static void Describe(Schema<VipRoomCanvas>& schema);

    void Show();
    void Hide();
    void SetScore(int value);
    void SetBestScore(int value);
    /// Clamped to 0..1.
    void SetPower(float normalized);

private:
    void Awake() override { Hide(); }

    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _powerBar;
    Ref<Text> _scoreText;
    Ref<Text> _bestText;
    std::string _scoreFormat = "Score: {0}";
    std::string _bestFormat = "Best: {0}";
};

}  // namespace fernwick
