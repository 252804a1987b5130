/*
 * Counts slide events from the money packs found one frame after subscribing, and detaches from
 * those same packs later.
 */
#include "game/weapons/money/SlideMoneyOpenCondition.h"

#include "game/weapons/money/MoneyPack.h"

namespace fernwick {

void SlideMoneyOpenCondition::Describe(Schema<SlideMoneyOpenCondition>& schema) {
    schema.Extends<CountedOpenCondition>();
}

void SlideMoneyOpenCondition::SubscribeToSource() { _subscribing = StartRoutine(SubscribeNextFrame()); }

Routine SlideMoneyOpenCondition::SubscribeNextFrame() {
    co_await NextFrame();
    _moneyPacks = FindComponents<MoneyPack>();
    for (const Ref<MoneyPack>& pack : _moneyPacks) pack->OnMoneySlide.Add(this, &SlideMoneyOpenCondition::OnMoneySlide);
}

void SlideMoneyOpenCondition::UnsubscribeFromSource() {
    // Stopped first, so that a search still waiting for its frame cannot subscribe after this
    // clean-up.
    _subscribing.Stop();
    for (const Ref<MoneyPack>& pack : _moneyPacks) {
        if (pack) pack->OnMoneySlide.Remove(this, &SlideMoneyOpenCondition::OnMoneySlide);
    }
    _moneyPacks.clear();
}

}  // namespace fernwick
