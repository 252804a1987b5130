/*
 * Starts a coin flight for each registered income, and adds its price to the balance in the
 * flight's callback.
 */
#include "game/hud/money/MoneyRewardLogic.h"

namespace fernwick {

void MoneyRewardLogic::Describe(Schema<MoneyRewardLogic>& schema) {
    schema.Required("flyingMoneyEffect", &MoneyRewardLogic::_flyingMoneyEffect);
}

void MoneyRewardLogic::Pay(IncomeType type) {
    const Asset<IncomePanelData> data = _incomeLogic->GetIncomePanelData(type);
    // Without data or a positive price there is nothing to fly.
    if (!data || data->price <= 0) return;
    // Both are captured by value, so the payment doesn't depend on this component.
    _flyingMoneyEffect->Fly([money = _moneySystem, price = data->price] { money->TryChangeBalance(price); });
}

}  // namespace fernwick
