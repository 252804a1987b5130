#pragma once

#include "game/hud/money/FlyingMoneyEffect.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/progress/money/MoneySystem.h"

namespace fernwick {

/// Pays for each income, when the first of its coins reaches the counter.
class MoneyRewardLogic final : public Component {
public:
    static void Describe(Schema<MoneyRewardLogic>& schema);

private:
    void Inject(Container& services) override { services.Fill(_incomeLogic, _moneySystem); }
    void OnEnable() override { _incomeLogic->OnIncomeRegistered.Add(this, &MoneyRewardLogic::Pay); }
    void OnDisable() override { _incomeLogic->OnIncomeRegistered.Remove(this, &MoneyRewardLogic::Pay); }
    void Pay(IncomeType type);

    Ref<FlyingMoneyEffect> _flyingMoneyEffect;

    Ref<IncomeLogic> _incomeLogic;
    Ref<MoneySystem> _moneySystem;
};

}  // namespace fernwick
