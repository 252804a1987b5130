#pragma once

#include "game/progress/save/SaveService.h"

namespace fernwick {

/// The player's balance. It is never below zero, and every change is saved.
class MoneySystem final : public Component {
public:
    static void Describe(Schema<MoneySystem>& schema);

    int CurrentMoney() const { return _currentMoney; }

    /// False, and nothing changes, when the balance would fall below zero or overflow.
    bool TryChangeBalance(int delta);
    bool TryAddMoney(int amount) { return amount > 0 && TryChangeBalance(amount); }
    bool TrySpendMoney(int amount) { return amount > 0 && TryChangeBalance(-amount); }
    void AddDebugMoney() { TryChangeBalance(10000); }
    /// Tells nobody.
    void LoadFromSave();

    /// With the new balance; also once at the start.
    Event<int> OnMoneyChanged;

private:
    void Inject(Container& services) override;
    void Start() override;

    Ref<SaveService> _saveService;
    int _currentMoney = 0;
};

}  // namespace fernwick
