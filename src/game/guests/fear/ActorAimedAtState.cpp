/*
 * Holds a guest in a frightened pose while a timer runs, then fires its personality reaction.
 * OnStartState clears the timer and the flag, StepByStep sets up gaze and animation without
 * waiting, and OnUpdateState does the timing. The body weight, the attention lock and the upper
 * body layer stay changed until OnEndState puts them back, so a new setting made on entry needs
 * its counterpart there.
 */
#include "game/guests/fear/ActorAimedAtState.h"

#include "engine/base/Random.h"
#include "engine/render/pipeline/Camera.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/eyetargets/EyeTargets.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/IPersonalityReaction.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/voice/VoicelineModule.h"

namespace fernwick {

void ActorAimedAtState::Describe(Schema<ActorAimedAtState>& schema) {
    schema.Extends<StateBase>()
        .Field("aimedAtAnimationsStanding", &ActorAimedAtState::_aimedAtAnimationsStanding)
        .Field("aimedAtAnimationsSitting", &ActorAimedAtState::_aimedAtAnimationsSitting)
        .Field("crossfade", &ActorAimedAtState::_crossfade)
        .Field("stateDuration", &ActorAimedAtState::_stateDuration)
        .Field("reactRegardlessOfPlayer", &ActorAimedAtState::_reactRegardlessOfPlayer)
        .Field("playAimedVoiceline", &ActorAimedAtState::_playAimedVoiceline)
        .Field("lookAwayDotThreshold", &ActorAimedAtState::_lookAwayDotThreshold)
        .Field("bodyWeightDuringAim", &ActorAimedAtState::_bodyWeightDuringAim);
}

void ActorAimedAtState::Inject(Container& services) {
    services.Fill(_actor, _locomotion, _animatorModule);
    // The modules above are used without a null check, while those resolved from here on are
    // tested before use.
    _pickupHoldModule = services.TryResolve<PickupHoldModule>();
    _headIKModule = services.TryResolve<HeadIKModule>();
    _personalityReaction = services.TryResolve<IPersonalityReaction>();
    _attentionModule = services.TryResolve<AttentionModule>();
    _eyeTargets = services.TryResolve<EyeTargets>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorAimedAtState::OnInitializeState() {
    // Looked up once: with no main camera at this point _playerCamera stays null, and the timed
    // reaction then comes only if _reactRegardlessOfPlayer is set.
    if (const Ref<Camera> camera = Camera::Main()) _playerCamera = &camera->Owner();
}

void ActorAimedAtState::OnStartState() {
    if (_pickupHoldModule) _pickupHoldModule->DropEverything();
    _locomotion->Stop();
    // Both members outlive a visit to the state, and a leftover true in the flag would keep
    // OnUpdateState from reacting.
    _timeInState = 0;
    _reactionFired = false;
    if (_playAimedVoiceline && _voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::GunAimed);
}

Routine ActorAimedAtState::StepByStep() {
    using Layers = ActorAnimatorFields::Layers;
    const bool seated = _actor->GetTemp<bool>(ActorTempValues::IsSeated);

    const std::vector<Ref<EyeTarget>>* players =
        _eyeTargets ? _eyeTargets->GetEyeTargetsByType(EyeTargetType::Player) : nullptr;
    if (_attentionModule && players && !players->empty()) {
        _attentionModule->LockTarget(players->front());
    } else {
        // Nobody to look at in the registry: the head follows the camera itself.
        if (_attentionModule) _attentionModule->SetEnabled(false);
        if (_headIKModule) _headIKModule->SetTarget(_playerCamera);
    }
    if (_headIKModule) _headIKModule->SetBodyWeight(_bodyWeightDuringAim);

    // With an empty list for its posture the guest gets no pose from here and keeps whatever is
    // playing.
    if (!seated && !_aimedAtAnimationsStanding.empty()) {
        _animatorModule->CrossFadeInFixedTime(NameHash(Random::Pick(_aimedAtAnimationsStanding)), _crossfade, true);
    } else if (seated && !_aimedAtAnimationsSitting.empty()) {
        // The seat keeps the legs; only the arms and the back go up.
        _animatorModule->SetLayerWeight(Layers::UPPER_BODY, 1);
        _animatorModule->CrossFadeInFixedTime(NameHash(Random::Pick(_aimedAtAnimationsSitting)), _crossfade, true,
                                              Layers::UPPER_BODY);
    }
    co_return;
}

void ActorAimedAtState::OnUpdateState(float deltaTime) {
    if (_reactionFired) return;
    _timeInState += deltaTime;
    if (_timeInState < _stateDuration) return;
    if (!_reactRegardlessOfPlayer) {
        if (!_playerCamera) return;
        const Vec3 fromCamera = _animatorModule->Root().Position() - _playerCamera->Position();
        // A guest within 1e-5 of the camera has no direction to normalize, so zero is used; its
        // dot product is 0, which counts as looked away under a threshold of 0.3.
        const Vec3 direction = LengthSquared(fromCamera) <= Square(1e-5f) ? Vec3{} : Normalized(fromCamera);
        // For unit vectors the dot product is the cosine of the angle off the view's centre, so
        // 0.3 lies at about 72.5 degrees: at 60 degrees it is 0.5 and the guest waits, at 90
        // degrees it is 0 and the guest reacts. The elapsed time is kept while watched, so the
        // first update with the player turned away is enough.
        if (Dot(direction, _playerCamera->Forward()) >= _lookAwayDotThreshold) return;
    }
    TriggerReaction();
}

// A direct call skips the timer and the gaze test, and uses up the timed reaction as well, since
// OnUpdateState goes quiet once the flag is set.
void ActorAimedAtState::TriggerReaction() {
    _reactionFired = true;
    if (_personalityReaction) _personalityReaction->Reaction(false, true, false, true);
}

void ActorAimedAtState::OnEndState() {
    // The layer and the attention module are put back whichever branch StepByStep took, so no
    // record of it has to be kept.
    _animatorModule->SetLayerWeight(ActorAnimatorFields::Layers::UPPER_BODY, 0);
    if (_headIKModule) _headIKModule->SetBodyWeight(-1);
    if (_attentionModule) {
        _attentionModule->UnlockTarget();
        _attentionModule->SetEnabled(true);
    }
}

}  // namespace fernwick
