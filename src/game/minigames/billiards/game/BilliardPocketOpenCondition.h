#pragma once

#include "game/hud/taskitems/SessionScoreOpenCondition.h"

namespace fernwick {

class BilliardEvent;

/// Met by a game of billiards that ends, the table cleared or left, with at least `requiredPocketCount` balls down.
class BilliardPocketOpenCondition final : public SessionScoreOpenCondition {
public:
    static void Describe(Schema<BilliardPocketOpenCondition>& schema);

    void Initialize() override;

private:
    Ref<BilliardEvent> _billiardEvent;
    int _requiredPocketCount = 5;
};

}  // namespace fernwick
