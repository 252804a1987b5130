#include "game/guests/dancers/StripGirlViewPoint.h"

#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/dancers/ActorStripGirlIdleState.h"

namespace fernwick {
namespace {

constexpr float FollowAfter = 0.5f;  ///< Seconds that her states take to be there.

}  // namespace

void StripGirlViewPoint::Describe(Schema<StripGirlViewPoint>& schema) {
    schema.Required("stripGirlActor", &StripGirlViewPoint::_stripGirlActor);
}

void StripGirlViewPoint::Start() { StartRoutine(Follow()); }

Routine StripGirlViewPoint::Follow() {
    if (!_stripGirlActor || !_stripGirlActor->Owner().IsActive()) co_return;
    co_await Seconds(FollowAfter);
    if (!_stripGirlActor) co_return;
    const Ref<StateMachineModule> machine = _stripGirlActor->TryGetModule<StateMachineModule>();
    if (!machine) co_return;
    stripGirlIdleState =
        machine->GetStateById(static_cast<int>(ActorStates::IdleStripDance)).As<ActorStripGirlIdleState>();
    if (!stripGirlIdleState) {
        Log::Error("{}: StripGirlViewPoint.stripGirlActor: {} has no pole dance to watch", Owner().Path(),
                   _stripGirlActor->Owner().Path());
        co_return;
    }
    stripGirlIdleState->OnDanceStarted.Add(this, &StripGirlViewPoint::OnDanceStarted);
    stripGirlIdleState->OnDanceStopped.Add(this, &StripGirlViewPoint::OnDanceStopped);
}

void StripGirlViewPoint::OnDestroy() {
    if (!stripGirlIdleState) return;
    stripGirlIdleState->OnDanceStarted.Remove(this, &StripGirlViewPoint::OnDanceStarted);
    stripGirlIdleState->OnDanceStopped.Remove(this, &StripGirlViewPoint::OnDanceStopped);
}

void StripGirlViewPoint::OnDanceStarted() {
    _isGirlDancing = true;
    OnStripDanceStarted();
}

void StripGirlViewPoint::OnDanceStopped() {
    OnStripDanceStopped();
    _isGirlDancing = false;
}

Ref<EyeTarget> StripGirlViewPoint::StripGirlEyeTarget() {
    if (_stripGirlEyeTarget) return _stripGirlEyeTarget;
    if (!_stripGirlActor) return nullptr;
    if (const Ref<BodyReferencesModule> body = _stripGirlActor->TryGetModule<BodyReferencesModule>()) {
        _stripGirlEyeTarget = body->HeadEyeTarget();
    }
    return _stripGirlEyeTarget;
}

}  // namespace fernwick
