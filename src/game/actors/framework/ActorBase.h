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
    T GetTemp(ActorTempValues key) const {
        LogTemp(key);
        return _tempValues.Get<T>(key);
    }
    template <class T>
    void SetTemp(ActorTempValues key, T value) {
        _tempValues.Set(key, std::move(value));
    }

protected:
    ActorBase() = default;

    /// A subclass that injects services of its own calls this first.
    void Inject(Container& services) override;

private:
    void LogTemp(ActorTempValues key) const;

    Ref<Actor> _actorInstaller;                 ///< The actor whose container it is in, unless given.
    bool _freezeUntilTutorialComplete = false;  ///< Stands still until the player has finished the tutorial.

    ActorTempStore _tempValues;
};

}  // namespace fernwick
