#pragma once

#include "game/hud/taskitems/SessionScoreOpenCondition.h"

namespace fernwick {

class DartsEvent;

/// Met by a game of darts that ends with at least `requiredScore`.
class DartsScoreOpenCondition final : public SessionScoreOpenCondition {
public:
    static void Describe(Schema<DartsScoreOpenCondition>& schema);

    void Initialize() override;

private:
    Ref<DartsEvent> _dartsEvent;
    int _requiredScore = 100;
};

}  // namespace fernwick
