/*
 * Pairs the name "coroutineRunner" with `CoroutineRunner` and leaves the rest to
 * `ComponentsInstaller`.
 */
#include "engine/scene/services/Installer.h"
#include "game/core/routines/CoroutineRunner.h"

namespace fernwick {

class CoroutineRunnerInstaller final
    : public ComponentsInstaller<CoroutineRunnerInstaller, Binds<"coroutineRunner", CoroutineRunner>> {};

}  // namespace fernwick
