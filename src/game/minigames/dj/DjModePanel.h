#pragma once

#include "game/player/pause/EventModePanel.h"

namespace engine {
class Text;
}

namespace fernwick {

/// The DJ booth game's panel: the score, the best, the request track and the way out.
class DjModePanel final : public EventModePanel {
public:
    static void Describe(Schema<DjModePanel>& schema);

    void SetCurrentScore(int value);
    void SetHighScore(int value);

private:
    Ref<Text> currentScoreText;
    Ref<Text> highScoreText;
    std::string currentScoreFormat = "Score: {0}";
    std::string highScoreFormat = "Best: {0}";
};

}  // namespace fernwick
