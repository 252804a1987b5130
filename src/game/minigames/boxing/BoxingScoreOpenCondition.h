#pragma once

#include "game/hud/taskitems/SessionScoreOpenCondition.h"

namespace fernwick {

class BoxingEvent;

/// Met by a go on the boxing machine that ends with at least `requiredScore`.
class BoxingScoreOpenCondition final : public SessionScoreOpenCondition {
public:
    static void Describe(Schema<BoxingScoreOpenCondition>& schema);

    void Initialize() override;

private:
    Ref<BoxingEvent> _boxingEvent;
    int _requiredScore = 100;
};

}  // namespace fernwick
