#pragma once

#include "game/hud/money/FlyingMoneyEffect.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/progress/money/MoneySystem.h"

namespace fernwick {

/// Pays for each income, when the first of its coins reaches the counter.
class MoneyRewardLogic final : public Component {
    using Self = MoneyRewardLogic;

public:
    static void Describe(Schema<MoneyRewardLogic>& schema);

private:
    void Inject(Container& services) override { services.Fill(_incomeLogic, _moneySystem); }
    void OnEnable() override { ListenWhileEnabled(_incomeLogic, &IncomeLogic::OnIncomeRegistered, &Self::Pay); }
    void Pay(IncomeType type);

    Ref<FlyingMoneyEffect> _flyingMoneyEffect;

    Ref<IncomeLogic> _incomeLogic;
    Ref<MoneySystem> _moneySystem;
};

}  // namespace fernwick
