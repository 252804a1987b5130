#include "game/actors/framework/Actor.h"

#include "engine/base/TypeName.h"
#include "engine/scene/services/ObjectContext.h"
#include "game/actors/framework/ActorRef.h"
#include "game/actors/framework/IActorStateMachine.h"
#include "game/actors/framework/IActorWalker.h"

namespace fernwick {
namespace {

// Pre-order, an object's own modules before those of its children.
void CollectModules(const SceneObject& object, std::vector<Ref<ActorModule>>& modules) {
    for (const Ref<ActorModule>& module : object.GetComponents<ActorModule>()) modules.push_back(module);
    for (const SceneObject* child : object.Children()) {
        if (child->IsActiveSelf()) CollectModules(*child, modules);
    }
}

}  // namespace

void Actor::Describe(Schema<Actor>& schema) {
    schema.Field("moveableTransform", &Actor::_moveableTransform)
        .Field("actorType", &Actor::_actorType)
        .Field("modules", &Actor::_modules)
        .Method("FightState", &Actor::FightState)
        .Method("ThrowState", &Actor::ThrowState);
}

void Actor::InstallBindings(Container& services) {
    // Without a context of its own, every actor would bind its modules in the scene's container.
    if (!GetComponent<ObjectContext>()) throw std::logic_error("An Actor needs an ObjectContext beside it");
    services.Bind(Ref<Actor>(this)).AsEverything();
    GatherModules();
    for (const Ref<ActorModule>& module : _modules) {
        if (module) module->Bind(services);
    }
}

void Actor::Start() {
    // Again, and from scratch: the live hierarchy wins over a list that was written into the template.
    _modules.clear();
    _actorModules.clear();
    GatherModules();

    if (_moveableTransform && _moveableTransform != &Owner()) {
        _moveableTransform->GetOrAddComponent<ActorRef>().Init(*this);
    }

    Ref<ActorModule> last;
    for (const Ref<ActorModule>& module : _modules) {
        if (!module) continue;
        if (module->InitializesLast()) {
            last = module;
            continue;
        }
        module->InitializeModule();
    }
    if (last) last->InitializeModule();
}

void Actor::EditorPopulateModules() { GatherModules(); }

void Actor::FightState() { GetModule<IActorStateMachine>()->ChangeState(int(ActorStates::ActorFight)); }

void Actor::ThrowState() { GetModule<IActorStateMachine>()->ChangeState(int(ActorStates::Throw)); }

void Actor::GiveWay(Vec3 push, Vec3 from) {
    const Ref<IActorWalker> walker = TryGetModule<IActorWalker>();
    if (!walker) return;
    // One on its way makes room whatever it goes to do; one that stands, only while it idles.
    const Ref<IActorStateMachine> stateMachine = TryGetModule<IActorStateMachine>();
    if (!walker->IsOnItsWay() && (!stateMachine || !stateMachine->CanGiveWay())) return;
    walker->GiveWay(push, from);
}

void Actor::GatherModules() {
    if (!_modules.empty()) return;
    CollectModules(Owner(), _modules);
    for (const Ref<ActorModule>& module : _modules) MapModule(module);
}

void Actor::MapModule(const Ref<ActorModule>& module) {
    const auto [at, added] = _actorModules.emplace(typeid(*module), module);
    if (!added) {
        throw std::logic_error(
            fmt::format("{} has two modules of the class {}", Owner().Path(), TypeName(typeid(*module))));
    }
}

Ref<ActorModule> Actor::FindModule(const std::type_info& type) const {
    const auto found = _actorModules.find(type);
    return found != _actorModules.end() ? found->second : nullptr;
}

}  // namespace fernwick
