#pragma once

#include "engine/particles/ParticleSystem.h"
#include "game/progress/day/NextDayLaunchLogic.h"
#include "game/progress/income/IncomePanelData.h"

namespace fernwick {

/// Counts what the player has cleaned, today and ever. Each kind of mess registers its own income here. No money
/// changes hands: the coins that fly for each registration bring that.
class IncomeLogic final : public Component {
public:
    struct IncomeEntry {
        static void Describe(Schema<IncomeEntry>& schema);

        IncomeType incomeType = IncomeType::None;
        Asset<IncomePanelData> data;
    };

    static void Describe(Schema<IncomeLogic>& schema);

    /// A type without an entry is ignored.
    void RegisterIncome(IncomeType type);
    /// One of each, for debugging.
    void RegisterAllIncomes();
    /// Clears today's counts and ends the day. False, and nothing happens, when there is nothing to show for it.
    bool CashOut();

    int GetCount(IncomeType type) const { return GetIncomePanelData(type) ? _saveService->GetIncomeCount(type) : 0; }
    int GetLifetimeCount(IncomeType type) const {
        return GetIncomePanelData(type) ? _saveService->GetIncomeLifetimeCount(type) : 0;
    }
    bool IsDiscovered(IncomeType type) const { return GetLifetimeCount(type) > 0; }
    /// What today's counts are worth.
    int64_t TotalPendingIncome() const;

    /// The cheapest first.
    std::span<const IncomeEntry> GetEntries() const { return _incomeEntries; }
    /// Null for a type without an entry.
    Asset<IncomePanelData> GetIncomePanelData(IncomeType type) const;

    /// With today's count.
    Event<IncomeType, int> OnIncomeChanged;
    Event<> OnCashedOut;
    /// For the first of its type ever.
    Event<IncomeType> OnIncomeDiscovered;
    Event<IncomeType> OnIncomeRegistered;

private:
    void Inject(Container& services) override { services.Fill(_nextDayLaunchLogic, _saveService); }
    void SortEntries();

    std::vector<IncomeEntry> _incomeEntries;
    Ref<ParticleSystem> _incomeTakeFx;  ///< Plays at cash-out, with at most a particle for each dollar.

    Ref<NextDayLaunchLogic> _nextDayLaunchLogic;
    Ref<SaveService> _saveService;
};

}  // namespace fernwick
