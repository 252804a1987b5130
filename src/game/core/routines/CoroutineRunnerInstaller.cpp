#include "game/core/routines/CoroutineRunnerInstaller.h"

namespace fernwick {

void CoroutineRunnerInstaller::Describe(Schema<CoroutineRunnerInstaller>& schema) {
    schema.Required("coroutineRunner", &CoroutineRunnerInstaller::_coroutineRunner);
}

void CoroutineRunnerInstaller::InstallBindings(Container& services) { services.Bind(_coroutineRunner); }

}  // namespace fernwick
