#pragma once

#include "engine/scene/routines/Routine.h"
#include "game/hud/taskitems/CountedOpenCondition.h"

namespace fernwick {

class MoneyPack;

/// Met once so many bills have been tossed or flicked off the club's money packs, over as many evenings as it takes.
class SlideMoneyOpenCondition final : public CountedOpenCondition {
public:
    static void Describe(Schema<SlideMoneyOpenCondition>& schema);

    std::span<const Ref<MoneyPack>> MoneyPacks() const { return _moneyPacks; }

private:
    void SubscribeToSource() override;
    void UnsubscribeFromSource() override;
    /// The packs are found a frame after set-up, once the scene's own have all started.
    Routine SubscribeNextFrame();
    void OnMoneySlide() { IncrementCount(); }

    std::vector<Ref<MoneyPack>> _moneyPacks;
    RoutineHandle _subscribing;
};

}  // namespace fernwick
