/*
 * Binds MobileCustomAnalytics in the service container, on request, and tells the schema that
 * there are no settings.
 */
#include "game/publisher/analytics/AnalyticsInstaller.h"

#include "game/publisher/analytics/MobileCustomAnalytics.h"

namespace fernwick {

void AnalyticsInstaller::Describe(Schema<AnalyticsInstaller>& schema) { schema.NoSettings(); }

void AnalyticsInstaller::InstallBindings(Container& services) { services.BindNew<MobileCustomAnalytics>().OnRequest(); }

}  // namespace fernwick
