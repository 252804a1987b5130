/*
 * Counts the guns held on a guest and, after a delay, moves its state machine to AimedAt.
 * RegisterAim filters by tutorial, range and facing, and the first gun accepted starts the
 * countdown; UnregisterAim or disabling stops it. Whether the current state may be interrupted is
 * checked both before the countdown and at its end.
 */
#include "game/actors/body/aim/ActorAimReaction.h"

#include "engine/render/pipeline/Camera.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/progress/tutorial/ITutorialState.h"

namespace fernwick {

void ActorAimReaction::Describe(Schema<ActorAimReaction>& schema) {
    schema.Extends<ActorModule>()
        .Field("visibilityDotThreshold", &ActorAimReaction::_visibilityDotThreshold)
        .Field("aimEnterDelay", &ActorAimReaction::_aimEnterDelay)
        .Field("maxAimDistance", &ActorAimReaction::_maxAimDistance);
}

void ActorAimReaction::Inject(Container& services) {
    services.Fill(_actor, _stateMachineModule, _animatorModule);
    _questSystem = services.TryResolve<ITutorialState>();
}

void ActorAimReaction::InitializeModule() {
    // Without a main camera at this moment the reference stays empty, and both the range and the
    // facing tests then fail.
    if (const Ref<Camera> camera = Camera::Main()) _playerCamera = &camera->Owner();
}

void ActorAimReaction::OnDisable() {
    StopDelayedEntry();
    // Guns are forgotten too, so after enabling again each must register anew.
    _aimingSources.clear();
}

// A high-priority state blocks the stare unless that state itself allows aiming to interrupt it.
bool ActorAimReaction::CanEnterAimedAtState() const {
    if (!_stateMachineModule->IsCurrentStateHighPriority()) return true;
    const Ref<StateBase> current = _stateMachineModule->CurrentState();
    return current && current->CanBeInterruptedByAim();
}

bool ActorAimReaction::IsBossDuringTutorial() const {
    return _questSystem && _questSystem->IsTutorial() && _actor->ActorType() == ActorType::Boss;
}

bool ActorAimReaction::IsWithinAimRange() const {
    // Compares squares to spare a root: the default 4 metres is tested as 16.
    return _playerCamera &&
           DistanceSquared(_animatorModule->Root().Position(), _playerCamera->Position()) <= Square(_maxAimDistance);
}

bool ActorAimReaction::IsActorVisibleToPlayer() const {
    if (!_playerCamera) return false;
    const SceneObject& root = _animatorModule->Root();
    const Vec3 toCamera = _playerCamera->Position() - root.Position();
    // With the camera practically on the root there is no direction to normalize. The zero vector
    // gives a dot of 0, which fails the default threshold of 0.3.
    const Vec3 direction = LengthSquared(toCamera) <= Square(1e-5f) ? Vec3{} : Normalized(toCamera);
    return Dot(root.Forward(), direction) >= _visibilityDotThreshold;
}

void ActorAimReaction::RegisterAim(const Component* source) {
    if (!source || IsBossDuringTutorial() || !IsWithinAimRange() || !IsActorVisibleToPlayer()) return;
    const bool added = _aimingSources.insert(source->InstanceId()).second;
    // Only the first gun on it starts the clock.
    if (!added || _aimingSources.size() != 1) return;
    if (_stateMachineModule->IsState(ActorStates::AimedAt) || !CanEnterAimedAtState()) return;
    StartDelayedEntry();
}

void ActorAimReaction::UnregisterAim(const Component* source) {
    if (!source) return;
    StopDelayedEntry();
    _aimingSources.erase(source->InstanceId());
}

void ActorAimReaction::StartDelayedEntry() { RestartRoutine(_pendingEntry, DelayedEntry()); }

void ActorAimReaction::StopDelayedEntry() { _pendingEntry.Stop(); }

Routine ActorAimReaction::DelayedEntry() {
    co_await Seconds(_aimEnterDelay);
    // Asked again because the guest may have changed state during the delay.
    if (!_aimingSources.empty() && CanEnterAimedAtState()) _stateMachineModule->ChangeState(ActorStates::AimedAt);
}

}  // namespace fernwick
