/*
 * Binds the crumb income listener as a service, which then works from its event alone.
 */
#include "game/guests/eating/FoodCrumbsInstaller.h"

#include "game/guests/eating/FoodCrumbsIncome.h"

namespace fernwick {

void FoodCrumbsInstaller::InstallBindings(Container& services) { services.BindNew<FoodCrumbsIncome>(); }

}  // namespace fernwick
