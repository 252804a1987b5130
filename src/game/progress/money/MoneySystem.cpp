#include "game/progress/money/MoneySystem.h"

namespace fernwick {

void MoneySystem::Describe(Schema<MoneySystem>& schema) { schema.NoSettings(); }

// Loaded before anything wakes: a change made from a balance of zero would wipe out the saved one.
void MoneySystem::Inject(Container& services) {
    services.Fill(_saveService);
    LoadFromSave();
}

void MoneySystem::Start() {
    LoadFromSave();
    OnMoneyChanged(_currentMoney);
}

void MoneySystem::LoadFromSave() { _currentMoney = Max(_saveService->GetSaveData().playerMoney, 0); }

bool MoneySystem::TryChangeBalance(int delta) {
    const int64_t balance = int64_t{_currentMoney} + delta;
    if (balance < 0 || !std::in_range<int>(balance)) return false;

    _currentMoney = static_cast<int>(balance);
    _saveService->GetSaveData().playerMoney = _currentMoney;
    _saveService->Save();
    OnMoneyChanged(_currentMoney);
    return true;
}

}  // namespace fernwick
