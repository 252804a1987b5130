#pragma once

#include "game/player/pause/EventModePanel.h"

namespace engine {
class Text;
}

namespace fernwick {

/// The panel of the darts and bowling games: the best score, the score so far and the throws left, each through a
/// format with the number in place 0, and the way out. A label that is left out is left alone.
class BowlingModePanel final : public EventModePanel {
public:
    static void Describe(Schema<BowlingModePanel>& schema);

    void SetHighScore(int value);
    void SetCurrentScore(int value);
    void SetThrowsLeft(int value);

private:
    Ref<Text> _highScoreText;
    Ref<Text> _currentScoreText;
    Ref<Text> _throwsLeftText;
    std::string _highScoreFormat = "Best: {0}";
    std::string _currentScoreFormat = "Score: {0}";
    std::string _throwsLeftFormat = "Throws: {0}";
};

}  // namespace fernwick
