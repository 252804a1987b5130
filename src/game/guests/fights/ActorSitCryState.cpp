/*
 * Runs the crying fit as one routine between a start that prepares the guest and an end that
 * restores it. The start empties its hands, halts it and switches its attention off, then the
 * routine stands it up, may move it back a little, plays the sitting clip, waits, plays the
 * closing clip and hands control back to the state machine through FightCreator. The locomotion
 * and animator modules are used without a check, while every other module may be absent and is
 * tested before use.
 */
#include "game/guests/fights/ActorSitCryState.h"

#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/fights/FightCreator.h"

namespace fernwick {
namespace {

constexpr float StepBackArriveTolerance = 0.1f;  ///< Metres from the spot behind it that count as there.
constexpr float StepBackTimeLimit = 3.0f;        ///< Seconds it tries to reach that spot.

}  // namespace

void ActorSitCryState::Describe(Schema<ActorSitCryState>& schema) {
    schema.Extends<StateBase>()
        .Field("duration", &ActorSitCryState::_duration)
        .Field("crossfadeDuration", &ActorSitCryState::_crossfadeDuration)
        .Field("stepBackOnStart", &ActorSitCryState::_stepBackOnStart)
        .Field("stepBackDistance", &ActorSitCryState::_stepBackDistance)
        .Field("avoidPointTransform", &ActorSitCryState::_avoidPointTransform);
}

void ActorSitCryState::Inject(Container& services) {
    services.Fill(_locomotion, _animatorModule);
    _sittingModule = services.TryResolve<SittingModule>();
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _attentionModule = services.TryResolve<AttentionModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorSitCryState::OnStartState() {
    if (_pickupHoldModule) _pickupHoldModule->DropEverything();
    _locomotion->Stop();
    if (_emotionsModule) {
        _emotionsModule->ChangeEmotion(FaceBlendshapes::None);
        _emotionsModule->ChangeEmotion(FaceBlendshapes::Sad);
    }
    if (_attentionModule) _attentionModule->SetEnabled(false);
}

Routine ActorSitCryState::StepByStep() {
    using States = ActorAnimatorFields::States;
    // Awaited to its end, so that a guest on a seat is on its feet before the step back or the
    // crying clip moves it.
    if (_sittingModule) co_await StartRoutine(_sittingModule->AnimateStandUp());
    if (_stepBackOnStart) {
        // Made on the first step back and moved on later ones, so repeated fits share one point.
        if (!_stepBackPoint) _stepBackPoint = &SceneObject::Create(Owner().Name() + " SitCry StepBackPoint");
        const SceneObject& root = _animatorModule->Root();
        Vec3 away = -root.Forward();
        if (_avoidPointTransform) {
            const Vec3 flat = Flat(root.Position() - _avoidPointTransform->Position());
            // Closer than a millimetre on the ground, the two positions give no usable direction
            // to normalise, so the guest keeps the one straight behind it.
            if (LengthSquared(flat) >= 1e-6f) away = Normalized(flat);
        }
        // A guest at x = 2 with the point to avoid at x = 1 gets a direction of +1 along x, and
        // with a distance of 0.5 it goes to x = 2.5.
        _stepBackPoint->SetPosition(root.Position() + away * _stepBackDistance);
        _stepBackPoint->SetRotation(root.Rotation());
        // The step is taken blind, without a path: one with its back to a counter or a wall would lean on it for
        // good, so after a while it sits down to cry where it stands.
        const RoutineHandle stepBack =
            _locomotion->MoveTo(*_stepBackPoint, LocomotionType::Strafing, PathfindingType::Off, true, false,
                                StepBackArriveTolerance, true);
        const float giveUpAt = Time::Now() + StepBackTimeLimit;
        // Ends on whichever comes first, the end of the move or the time limit; the two stops
        // after it matter in the second case, when the move is still running.
        co_await While([&] { return stepBack.IsRunning() && Time::Now() < giveUpAt; });
        stepBack.Stop();
        _locomotion->Stop();
    }
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::PanicCrying);
    _animatorModule->CrossFadeInFixedTime(States::SIT_CRY_START, _crossfadeDuration);
    // With a duration of 10 this waits between 8 and 12 seconds, so guests that start together
    // don't all get up together.
    co_await Seconds(_duration * Random::Range(0.8f, 1.2f));
    _animatorModule->CrossFadeInFixedTime(States::SIT_CRY_END, _crossfadeDuration);
    const float length = _animatorModule->GetStateDuration(States::SIT_CRY_END);
    // A clip length of zero or less would end the state at once, with the guest still on the
    // floor, so 1.5 seconds stand in for it.
    co_await Seconds(length > 0 ? length : 1.5f);
    FightCreator::ReturnToRoutine(*StateMachine());
}

// Gives back the attention, the face and the voice that the state took; what was dropped at the
// start stays dropped.
void ActorSitCryState::OnEndState() {
    if (_attentionModule) _attentionModule->SetEnabled(true);
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::None);
    if (_voicelineModule) _voicelineModule->StopVoiceline();
}

}  // namespace fernwick
