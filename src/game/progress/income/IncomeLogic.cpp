/*
 * Keeps a count for today and one for all time per income type, both stored in the save rather
 * than here. Registering raises both, and cashing out values today's counts by the entries'
 * prices, clears them and launches the next day. Types without an entry count as zero throughout.
 */
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

void IncomeLogic::IncomeEntry::Describe(Schema<IncomeEntry>& schema) {
    schema.Required("incomeType", &IncomeEntry::incomeType).Required("data", &IncomeEntry::data);
}

void IncomeLogic::Describe(Schema<IncomeLogic>& schema) {
    schema.Required("incomeEntries", &IncomeLogic::_incomeEntries)
        .Required("incomeTakeFx", &IncomeLogic::_incomeTakeFx)
        .AfterRead(&IncomeLogic::SortEntries);
}

void IncomeLogic::SortEntries() {
    // Stable, so entries of equal price keep the order they have in the settings.
    std::ranges::stable_sort(_incomeEntries, {}, [](const IncomeEntry& entry) { return entry.data->price; });
}

Asset<IncomePanelData> IncomeLogic::GetIncomePanelData(IncomeType type) const {
    const auto entry = std::ranges::find(_incomeEntries, type, &IncomeEntry::incomeType);
    return entry != _incomeEntries.end() ? entry->data : nullptr;
}

int64_t IncomeLogic::TotalPendingIncome() const {
    int64_t total = 0;
    // Widened before multiplying, so a large count can't overflow. Three at 20 and two at 50 make
    // 160.
    for (const auto& [type, data] : _incomeEntries) total += int64_t{GetCount(type)} * data->price;
    return total;
}

void IncomeLogic::RegisterIncome(IncomeType type) {
    if (!GetIncomePanelData(type)) return;
    const int count = GetCount(type) + 1;
    const int lifetimeCount = GetLifetimeCount(type) + 1;
    // Both counts are stored before any event, so listeners that ask for them get the new values.
    _saveService->SetIncomeCount(type, count);
    _saveService->SetIncomeLifetimeCount(type, lifetimeCount);

    if (lifetimeCount == 1) OnIncomeDiscovered(type);
    OnIncomeChanged(type, count);
    OnIncomeRegistered(type);
}

void IncomeLogic::RegisterAllIncomes() {
    for (const EnumEntry& type : EnumEntries<IncomeType>()) RegisterIncome(static_cast<IncomeType>(type.value));
}

bool IncomeLogic::CashOut() {
    constexpr int MostParticles = 2000;
    const int64_t total = TotalPendingIncome();
    if (total <= 0) return false;

    // A total of 350 allows 350 particles, one of 5000 only 2000; the cap also keeps the cast
    // within range.
    _incomeTakeFx->Settings().maxParticles = static_cast<int>(Min(total, MostParticles));
    _incomeTakeFx->Play();
    for (const auto& [type, data] : _incomeEntries) {
        // Types with nothing pending raise no change event.
        if (GetCount(type) == 0) continue;
        _saveService->SetIncomeCount(type, 0);
        OnIncomeChanged(type, 0);
    }
    // Paid for and cashed: tomorrow every mess may come back.
    _saveService->ForgetCleanedMesses();
    OnCashedOut();
    _nextDayLaunchLogic->LaunchNextDay();
    return true;
}

}  // namespace fernwick
