#pragma once

#include <set>

#include "game/actors/framework/ActorModule.h"

namespace fernwick {

class Actor;
class AnimatorModule;
class ITutorialState;
class StateMachineModule;

/// Lets a guest notice a gun held on it: when the player keeps one pointed at it from close in front for a moment,
/// it stops and stares. The guns tell it when they start and stop aiming at it.
class ActorAimReaction final : public ActorModule {
public:
    static void Describe(Schema<ActorAimReaction>& schema);

    void InitializeModule() override;

    /// A gun has come to point at this guest. It is forgotten at once when the guest is too far or faces away.
    void RegisterAim(const Component* source);
    /// The gun points elsewhere now, or has been let go: the pending stare is called off, whoever else aims.
    void UnregisterAim(const Component* source);

    bool CanEnterAimedAtState() const;
    bool IsBossDuringTutorial() const;
    bool IsWithinAimRange() const;
    bool IsActorVisibleToPlayer() const;

    bool IsAimedAtBy(const Component& source) const { return _aimingSources.contains(source.InstanceId()); }
    bool IsEntryPending() const { return _pendingEntry.IsRunning(); }

private:
    void Inject(Container& services) override;
    void OnDisable() override;

    void StartDelayedEntry();
    void StopDelayedEntry();
    Routine DelayedEntry();

    float _visibilityDotThreshold = 0.3f;  ///< About 72 degrees either side of where the guest faces.
    float _aimEnterDelay = 1;              ///< Seconds of aiming before it reacts.
    float _maxAimDistance = 4;             ///< Metres from the player's eye.

    Ref<Actor> _actor;
    Ref<StateMachineModule> _stateMachineModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<ITutorialState> _questSystem;
    Ref<SceneObject> _playerCamera;
    std::set<int32_t> _aimingSources;  ///< The guns that point at it, by id.
    RoutineHandle _pendingEntry;
};

}  // namespace fernwick
