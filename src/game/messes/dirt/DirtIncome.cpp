/*
 * Registers an income with the income logic each time a stain reports that it was cleaned,
 * choosing it by the stain's type.
 */
#include "game/messes/dirt/DirtIncome.h"

#include "game/messes/dirt/DirtsLogic.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

namespace {

IncomeType IncomeOf(DirtType dirtType) {
    switch (dirtType) {
        case DirtType::Vomit: return IncomeType::DirtCleanVomit;
        case DirtType::Urina: return IncomeType::DirtCleanUrina;
        case DirtType::Low: return IncomeType::DirtCleanLower;
        // Takes DirtType::Shit, and would take a type added without a case of its own.
        default: return IncomeType::DirtCleanPoop;
    }
}

}  // namespace

void DirtIncome::Inject(Container& services) { services.Fill(_dirtsLogic, _incomeLogic); }

void DirtIncome::Initialize() {
    // Listens just to the stains listed at this moment, so they must have been gathered before.
    for (Dirt* dirt : _dirtsLogic->Dirts()) dirt->OnClear.Add(this, &DirtIncome::OnClear);
}

void DirtIncome::OnClear(Dirt& dirt) { _incomeLogic->RegisterIncome(IncomeOf(dirt.GetDirtType())); }

}  // namespace fernwick
