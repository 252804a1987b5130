#pragma once

#include "game/core/Game.h"

namespace fernwick {

class Actor;
class AnimatorModule;
class IStateNotifier;
class StateMachineModule;

/// Adds gestures on the upper body while a guest walks to a point it watches from. Half a second after it starts it
/// finds the actor's walk to such a point, and from then on plays while that walk lasts. An actor without such a walk
/// makes no gestures.
class ActorAnimationCombiner : public Component {
public:
    static void Describe(Schema<ActorAnimationCombiner>& schema) { schema.NoSettings(); }

    virtual void OnStartWalk() = 0;
    virtual void OnEndWalk() = 0;

protected:
    static constexpr int GestureLayer = 1;
    static constexpr float Crossfade = 0.2f;

    /// Runs once the modules are known.
    virtual void OnInitialized() {}
    /// A pause of 0 to 5 s between gestures.
    static float RandomPause();

    Ref<Actor> _actor;
    Ref<StateMachineModule> _actorStateMachineModule;
    Ref<AnimatorModule> _actorAnimatorModule;
    bool isInitialized = false;
    RoutineHandle _tappingCor;

private:
    void Awake() override;
    void Start() override { StartRoutine(StartUpRoutine()); }
    void OnDestroy() override;
    Routine StartUpRoutine();

    Ref<IStateNotifier> _actorGoToObservePointState;
};

}  // namespace fernwick
