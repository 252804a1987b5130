/*
 * Binds a list of modules into a container and initialises them once, both in list order. Both
 * steps gather the list first, and two modules of one exact class make that throw.
 */
#include "game/actors/framework/ActorInstaller.h"

#include "engine/base/TypeName.h"

namespace fernwick {

void ActorInstaller::Describe(Schema<ActorInstaller>& schema) { schema.Field("modules", &ActorInstaller::_modules); }

void ActorInstaller::InstallBindings(Container& services) {
    GatherModules();
    for (const Ref<ActorModule>& module : _modules) {
        if (module) module->Bind(services);
    }
}

void ActorInstaller::TryInitializeActor() {
    // Set before the modules run, so a call from inside one returns at once.
    if (std::exchange(_isInitialized, true)) return;
    GatherModules();
    for (const Ref<ActorModule>& module : _modules) {
        if (module) module->InitializeModule();
    }
}

void ActorInstaller::GatherModules() {
    if (_modules.empty()) _modules = GetComponentsInChildren<ActorModule>();
    // Gathering runs more than once; entries left from before would count as duplicates.
    _modulesMap.clear();
    for (const Ref<ActorModule>& module : _modules) {
        if (!module) continue;
        if (!_modulesMap.emplace(typeid(*module), module).second) {
            throw std::logic_error(
                fmt::format("{} has two modules of the class {}", Owner().Path(), TypeName(typeid(*module))));
        }
    }
}

}  // namespace fernwick
