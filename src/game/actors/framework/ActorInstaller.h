#pragma once

#include <typeindex>

#include "engine/scene/services/Installer.h"
#include "game/actors/framework/ActorModule.h"

namespace fernwick {

/// The older kind of actor root, kept for the pooled guests that still use it. It binds and starts its modules like
/// `Actor`, but in plain list order, and `GetModule` knows only the modules that it has mapped.
class ActorInstaller final : public Installer {
public:
    static void Describe(Schema<ActorInstaller>& schema);

    /// Starts the modules, once; also at start.
    void TryInitializeActor();
    /// The module of exactly this class, or null.
    template <class T>
    Ref<T> GetModule() const {
        const auto found = _modulesMap.find(typeid(T));
        return found != _modulesMap.end() ? found->second.template As<T>() : nullptr;
    }

private:
    void InstallBindings(Container& services) override;
    void Start() override { TryInitializeActor(); }
    void GatherModules();

    /// Found when left empty.
    std::vector<Ref<ActorModule>> _modules;

    std::unordered_map<std::type_index, Ref<ActorModule>> _modulesMap;
    bool _isInitialized = false;
};

}  // namespace fernwick
