#include "game/core/jobs/UltimateJobManagerInstaller.h"

namespace fernwick {

void UltimateJobManagerInstaller::Describe(Schema<UltimateJobManagerInstaller>& schema) {
    schema.Required("instance", &UltimateJobManagerInstaller::_instance);
}

void UltimateJobManagerInstaller::InstallBindings(Container& services) { services.Bind(_instance); }

}  // namespace fernwick
