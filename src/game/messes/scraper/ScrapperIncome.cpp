/*
 * Registers one income each time a listed patch reports itself fully disconnected, with the type
 * fixed by the owner it came from.
 */
#include "game/messes/scraper/ScrapperIncome.h"

#include "game/messes/scraper/ScrapperCleanblesManager.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

void ScrapperIncome::Inject(Container& services) { services.Fill(_manager, _incomeLogic); }

void ScrapperIncome::Initialize() {
    Listen(_manager->GumCleanablesLogic(), IncomeType::GumRemove);
    Listen(_manager->ChocolateCleanablesLogic(), IncomeType::ChocolateRemove);
}

void ScrapperIncome::Listen(const Ref<ScrapperCleanablesLogic>& owner, IncomeType type) {
    if (!owner) return;
    // The list is walked once, so a patch added to the owner after this pays nothing.
    for (ScrapperCleanablesContainer* container : owner->ScContainers())
        container->OnFullyDisconnected.Add(
            [this, type](ScrapperCleanablesContainer&) { _incomeLogic->RegisterIncome(type); });
}

}  // namespace fernwick
