#pragma once

#include <typeindex>

#include "engine/scene/services/Installer.h"
#include "game/actors/framework/ActorModule.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/framework/ActorType.h"
#include "game/player/movement/IPlayerShoveReceiver.h"

namespace fernwick {

/// The root of a guest or a member of staff. It fills the actor's own container, which an `ObjectContext` beside it
/// provides, with itself and its modules, and starts the modules when the actor first becomes active: every module
/// in hierarchy order, the state machine last of all.
///
/// The modules are those on the root and below it, except under objects that are switched off in the actor itself,
/// so that an actor made below a parked pool still finds them.
class Actor final : public Installer, public IPlayerShoveReceiver {
public:
    static void Describe(Schema<Actor>& schema);

    /// The body that walks through the club; distances to the actor are measured from it.
    SceneObject& MoveableTransform() const { return _moveableTransform ? *_moveableTransform : Owner(); }
    fernwick::ActorType ActorType() const { return _actorType; }

    /// The module of exactly this class; for a base class or an interface, or before the actor has started, whatever
    /// the actor's container holds. Throws `CompositionError` when there is none.
    template <class T>
    Ref<T> GetModule() const {
        if (const Ref<ActorModule> module = FindModule(typeid(T))) return module.As<T>();
        return Owner().Services().Resolve<T>();
    }
    /// The same, empty when there is none.
    template <class T>
    Ref<T> TryGetModule() const {
        if (const Ref<ActorModule> module = FindModule(typeid(T))) return module.As<T>();
        return Owner().Services().TryResolve<T>();
    }
    std::span<const Ref<ActorModule>> Modules() const { return _modules; }

    /// The scratch value under a key of `ActorTempValues`, of the key's own type.
    template <class T>
    T GetTemp(ActorTempKey<T> key) const {
        return _tempValues.Get(key);
    }
    template <class T, class V>
    requires ActorTempStore::Fits<V, T>
    void SetTemp(ActorTempKey<T> key, V&& value) { _tempValues.Set(key, std::forward<V>(value)); }

    /// Lists the modules as the actor would at start, for a template that keeps its list ready-made.
    void EditorPopulateModules();
    /// Test entries that make the actor fight, or throw.
    void FightState();
    void ThrowState();

    /// A guest who only stands about steps aside for the player; one that walks is shoved by the physics already, and
    /// one that sits, lies or fights stays put.
    void GiveWay(Vec3 push, Vec3 from) override;

private:
    void InstallBindings(Container& services) override;
    void Start() override;
    void GatherModules();
    void MapModule(const Ref<ActorModule>& module);
    Ref<ActorModule> FindModule(const std::type_info& type) const;

    Ref<SceneObject> _moveableTransform;
    fernwick::ActorType _actorType = fernwick::ActorType::Default;
    /// Found at start when left empty.
    std::vector<Ref<ActorModule>> _modules;

    ActorTempStore _tempValues;
    std::unordered_map<std::type_index, Ref<ActorModule>> _actorModules;
};

}  // namespace fernwick
