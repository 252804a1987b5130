#pragma once

#include "game/player/pause/EventModePanel.h"

namespace engine {
class Text;
}

namespace fernwick {

/// The billiards game's panel: the balls still on the table, and the way out.
class BilliardModePanel final : public EventModePanel {
public:
    static void Describe(Schema<BilliardModePanel>& schema);

    void SetBallsLeft(int value);

private:
    Ref<Text> _ballsLeftText;
    std::string _ballsLeftFormat = "Balls: {0}";
};

}  // namespace fernwick
