#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/actors/framework/ActorTempValues.h"

namespace fernwick {

class Actor;

/// The module that stands for the actor as a whole, as pools spawn and despawn it. Other modules ask the actor's
/// container for `ActorBase` to reach it, whatever its class.
class ActorBase : public ActorModule {
public:
    static void Describe(Schema<ActorBase>& schema);

    Ref<Actor> ActorInstaller() const { return _actorInstaller; }
    bool FreezeUntilTutorialComplete() const { return _freezeUntilTutorialComplete; }

    void Bind(Container& services) override;
    void InitializeModule() override {}

    /// Switches the actor on. The place and the index are for classes that derive from this one.
    virtual void Spawn(SceneObject& spawnPoint, int actorIndex);
    virtual void Despawn();

    /// Kept apart from the actor's own scratch values.
    template <class T>
    T GetTemp(ActorTempKey<T> key) const {
        LogTemp(_tempValues.Find(key));
        return _tempValues.Get(key);
    }
    template <class T, class V>
    requires ActorTempStore::Fits<V, T>
    void SetTemp(ActorTempKey<T> key, V&& value) { _tempValues.Set(key, std::forward<V>(value)); }

protected:
    ActorBase() = default;

    /// A subclass that injects services of its own calls this first.
    void Inject(Container& services) override;

private:
    void LogTemp(const ActorTempStore::Value* value) const;

    Ref<Actor> _actorInstaller;                 ///< The actor whose container it is in, unless given.
    bool _freezeUntilTutorialComplete = false;  ///< Stands still until the player has finished the tutorial.

    ActorTempStore _tempValues;
};

}  // namespace fernwick
