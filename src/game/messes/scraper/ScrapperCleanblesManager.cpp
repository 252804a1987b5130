/*
 * Makes the scene's manager available as a service together with a new ScrapperIncome, which gets
 * that manager when it is injected.
 */
#include "game/messes/scraper/ScrapperCleanblesManager.h"

#include "game/messes/scraper/ScrapperIncome.h"

namespace fernwick {

void ScrapperCleanblesManager::Describe(Schema<ScrapperCleanblesManager>& schema) {
    // Unlike the installer's manager, neither owner is Required, so code that reads one checks for
    // null, as ScrapperIncome::Listen does.
    schema.Field("gumCleanablesLogic", &ScrapperCleanblesManager::_gumCleanablesLogic)
        .Field("chocolateCleanablesLogic", &ScrapperCleanblesManager::_chocolateCleanablesLogic);
}

void ScrapperCleanblesManagerInstaller::Describe(Schema<ScrapperCleanblesManagerInstaller>& schema) {
    schema.Required("cleanablesManager", &ScrapperCleanblesManagerInstaller::_cleanablesManager);
}

void ScrapperCleanblesManagerInstaller::InstallBindings(Container& services) {
    services.Bind(_cleanablesManager);
    services.BindNew<ScrapperIncome>();
}

}  // namespace fernwick
