#include "game/actors/framework/ActorBase.h"

#include "game/actors/framework/Actor.h"

namespace fernwick {
namespace {

std::string TextOf(const ActorTempStore::Value& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    // Other kinds of value show the name of their type, not what they hold.
    return std::visit([](const auto& stored) -> std::string { return typeid(stored).name(); }, value);
}

}  // namespace

void ActorBase::Describe(Schema<ActorBase>& schema) {
    schema.Extends<ActorModule>()
        .Field("actorInstaller", &ActorBase::_actorInstaller)
        .Field("freezeUntilTutorialComplete", &ActorBase::_freezeUntilTutorialComplete);
}

void ActorBase::Inject(Container& services) {
    if (!_actorInstaller) _actorInstaller = services.TryResolve<Actor>();
}

void ActorBase::Bind(Container& services) {
    // Bound as the base class, so that a lookup of `ActorBase` finds a derived object too.
    services.Bind(Ref<ActorBase>(this));
    ActorModule::Bind(services);
}

void ActorBase::Spawn(SceneObject&, int) { Owner().SetActive(true); }

void ActorBase::Despawn() { Owner().SetActive(false); }

void ActorBase::LogTemp(const ActorTempStore::Value* value) const {
    // The value's text is made only for somebody who reads it.
    if (!Log::Takes(LogLevel::Debug)) return;
    // Null means that the key holds nothing.
    Log::Debug("CONTAINT KEY + {}", value ? "True" : "False");
    if (value) Log::Debug("CONTAINT VALUE + {}", TextOf(*value));
}

}  // namespace fernwick
