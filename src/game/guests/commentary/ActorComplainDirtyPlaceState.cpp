/*
 * Walks an angry guest up to the player and has it complain a set number of times before it moves
 * on to its next activity. OnStartState sets the mood, and StepByStep then runs the whole
 * sequence: walk, stop, turn, lock the gaze, complain. During the walk OnUpdateState keeps moving
 * the approach target, so that the guest follows a moving player; _isApproaching links the two.
 * OnEndState takes back the mood, the gaze, the voice and the gesture layer.
 */
#include "game/guests/commentary/ActorComplainDirtyPlaceState.h"

#include "engine/base/Random.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/scene/Time.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/eyetargets/EyeTargets.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/commentary/FacingPlayer.h"

namespace fernwick {

namespace {
// The animator layer of the gestures. The weight, the crossfade and the duration query must all
// name the same layer, or the wait would be measured on another one.
constexpr int UpperBody = 1;
constexpr float AngryHeadWeight = 0.5f;
}  // namespace

void ActorComplainDirtyPlaceState::Describe(Schema<ActorComplainDirtyPlaceState>& schema) {
    using S = ActorComplainDirtyPlaceState;
    schema.Extends<StateBase>()
        .Field("complainAnimations", &S::_complainAnimations)
        .Field("stopDistanceToPlayer", &S::_stopDistanceToPlayer)
        .Field("startComplainDistance", &S::_startComplainDistance)
        .Field("maxApproachDuration", &S::_maxApproachDuration)
        .Field("complaintsCount", &S::_complaintsCount)
        .Field("pauseBetweenComplaints", &S::_pauseBetweenComplaints)
        .Field("crossfade", &S::_crossfade)
        .Field("complaintFallbackDuration", &S::_complaintFallbackDuration);
}

// The locomotion and animator modules are used without a check. The modules taken with TryResolve
// may be missing, so each use of them needs a null check.
void ActorComplainDirtyPlaceState::Inject(Container& services) {
    services.Fill(_locomotion, _animatorModule);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
    _attentionModule = services.TryResolve<AttentionModule>();
    _eyeTargets = services.TryResolve<EyeTargets>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

// The player is taken to be the owner of the main camera. Without a camera the target is left as
// it was.
void ActorComplainDirtyPlaceState::FindPlayer() {
    if (const Ref<Camera> camera = Camera::Main()) _playerTarget = camera->Owner();
}

void ActorComplainDirtyPlaceState::OnInitializeState() {
    if (!_approachTarget) _approachTarget = SceneObject::Create("ComplainApproachTarget", &Owner());
    FindPlayer();
}

// Looks for the player again, since there may have been no camera at initialization, and clears
// both flags left from an earlier run.
void ActorComplainDirtyPlaceState::OnStartState() {
    if (!_playerTarget) FindPlayer();
    _isApproaching = false;
    _upperBodyLayerEngaged = false;
    if (_pickupHoldModule) _pickupHoldModule->HideEverything();
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::Angry, EmotionsModule::Forever, 1);
    if (_headIKModule) _headIKModule->SetHeadWeight(AngryHeadWeight);
}

// For example, with the player at x = 0, the guest at x = 5 and a stop distance of 1.4, side is
// (1, 0, 0), so the point lands at x = 1.4 and is turned towards -x, to the player. The height is
// always 0.
void ActorComplainDirtyPlaceState::UpdateApproachTarget() {
    if (!_playerTarget || !_approachTarget) return;
    const Vec3 player = _playerTarget->Position();
    const SceneObject& root = _animatorModule->Root();
    Vec3 side = Normalized(Flat(root.Position() - player));
    // Right on top of the player, the guest stays on the side that it faces away from.
    if (LengthSquared(side) < 1e-4f) side = -Normalized(Flat(root.Forward()));
    _approachTarget->SetPosition(
        {player.x + side.x * _stopDistanceToPlayer, 0, player.z + side.z * _stopDistanceToPlayer});
    // If the guest's forward has no flat part either, there is no direction to look along, so the
    // old rotation stays.
    if (LengthSquared(side) >= 1e-4f) _approachTarget->SetRotation(LookRotation(-side, Vector::Up));
}

float ActorComplainDirtyPlaceState::DistanceToPlayer() const {
    return _playerTarget ? FlatDistance(_animatorModule->Root().Position(), _playerTarget->Position()) : 0;
}

void ActorComplainDirtyPlaceState::OnUpdateState(float) {
    if (_isApproaching && _playerTarget) UpdateApproachTarget();
}

// Without a player there is nobody to complain to, and the guest goes straight on to its next
// activity.
Routine ActorComplainDirtyPlaceState::StepByStep() {
    if (!_playerTarget) {
        StateMachine()->NextActicityState();
        co_return;
    }
    // The target must be in place before MoveTo gets it, as OnUpdateState first moves it only once
    // _isApproaching is set.
    UpdateApproachTarget();
    _isApproaching = true;
    _locomotion->MoveTo(*_approachTarget, LocomotionType::Default, PathfindingType::Always, false, false, -1, true);
    const float start = Time::Now();
    // With the defaults the walk ends at 1.8 m, a little before the point at 1.4 m. Keep the start
    // distance above the stop distance, or a guest standing on its point could still be too far
    // away and wait out the full 15 seconds.
    while (DistanceToPlayer() > _startComplainDistance && Time::Now() - start < _maxApproachDuration)
        co_await NextFrame();
    _isApproaching = false;
    _locomotion->Stop();

    co_await TurnToFace(*_locomotion, _animatorModule->Root(), *_playerTarget, 0);
    _animatorModule->CrossFadeInFixedTime(ActorAnimatorFields::States::STRAFE, _crossfade);
    LockGazeOnPlayer(_attentionModule.Get(), _eyeTargets.Get());

    // Pauses fall only between complaints: with a count of 2 it is gesture, pause, gesture, and
    // then the next activity without a pause.
    for (int i = 0; i < _complaintsCount; ++i) {
        if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::VisitorNagNegative);
        co_await Seconds(PlayComplainAnimation());
        if (i < _complaintsCount - 1) co_await Seconds(Random::Range(_pauseBetweenComplaints));
    }
    StateMachine()->NextActicityState();
}

// Without gestures the layer is left alone and the fallback duration spaces out the voicelines.
float ActorComplainDirtyPlaceState::PlayComplainAnimation() {
    if (_complainAnimations.empty()) return _complaintFallbackDuration;
    _upperBodyLayerEngaged = true;
    _animatorModule->SetLayerWeight(UpperBody, 1);
    const int gesture = NameHash(Random::Pick(_complainAnimations));
    _animatorModule->CrossFadeInFixedTime(gesture, _crossfade, false, UpperBody);
    const float duration = _animatorModule->GetStateDuration(gesture, _crossfade, UpperBody);
    // A duration of 0 or less would let the complaints run into each other, so the fallback takes
    // its place.
    return duration > 0 ? duration : _complaintFallbackDuration;
}

// The clean-up is here and not at the end of StepByStep, so it does not depend on the routine
// getting that far.
void ActorComplainDirtyPlaceState::OnEndState() {
    _isApproaching = false;
    _locomotion->Stop();
    // The layer goes back to 0 only if this state raised it, and the exchange clears the flag in
    // the same step.
    if (std::exchange(_upperBodyLayerEngaged, false)) _animatorModule->SetLayerWeight(UpperBody, 0);
    if (_attentionModule) _attentionModule->UnlockTarget();
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::None, EmotionsModule::Forever, 1);
    if (_headIKModule) _headIKModule->SetHeadWeight(-1);
    if (_voicelineModule) _voicelineModule->StopVoiceline();
}

}  // namespace fernwick
