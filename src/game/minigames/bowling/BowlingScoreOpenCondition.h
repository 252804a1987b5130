#pragma once

#include "game/hud/taskitems/SessionScoreOpenCondition.h"

namespace fernwick {

class BowlingEvent;

/// Met by a game of bowling that ends, played out or left, with at least `requiredScore` pins.
class BowlingScoreOpenCondition final : public SessionScoreOpenCondition {
public:
    static void Describe(Schema<BowlingScoreOpenCondition>& schema);

    void Initialize() override;

private:
    Ref<BowlingEvent> _bowlingEvent;
    int _requiredScore = 30;
};

}  // namespace fernwick
