/*
 * Plays a guest's part in a talk: speaking, listening, or passing the time alone with a bottle or
 * a cigarette. Starting the state enters the guest with the conversation logic, which then drives
 * it from outside through SpeakTurn, Listen and LookAtActor. A turn ends by its voiceline or by a
 * timer in OnUpdateState, and CompleteTurn reports back to the talk. Once a talk the guest was in
 * is over, the state asks for the next activity. HoldTalking bypasses all this and loops talk
 * animations in StepByStep. OnEndState has to undo what the start took: the point, the group, the
 * prop and the event handlers.
 */
#include "game/guests/talking/ActorTalkingState.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/actors/voice/VoicelinePalette.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/grab/sockets/Socketable.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/talking/ActorConversationLogic.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/props/smoking/Cigarette.h"

namespace fernwick {

using States = ActorAnimatorFields::States;
using Parameters = ActorAnimatorFields::Parameters;

namespace {
/// Out of the player's reach while it is in the guest's hand, and his again once it is let go.
void SetReachable(Cigarette& cigarette, bool reachable) {
    // Sockets and hands reach the cigarette through separate components, so both are switched; one
    // that is missing is skipped.
    if (const Ref<Socketable> socketable = cigarette.GetComponent<Socketable>()) socketable->SetIsAttachable(reachable);
    if (const Ref<Pickup> pickup = cigarette.GetComponent<Pickup>()) {
        pickup->SetIsAttractable(reachable);
        pickup->SetIsGrabbable(reachable);
    }
}
}  // namespace

void ActorTalkingState::Describe(Schema<ActorTalkingState>& schema) {
    // HoldTalking can be set here as data, but OnEndState clears it, so such a value lasts for one
    // run of the state.
    schema.Extends<IdleStateBase>()
        .Field("holdTalking", &ActorTalkingState::HoldTalking)
        .Field("conversationDuration", &ActorTalkingState::_conversationDuration)
        .Field("holdingItemType", &ActorTalkingState::_holdingItemType)
        .Field("bottlePoint", &ActorTalkingState::_bottlePoint)
        .Field("bottlePoolType", &ActorTalkingState::_bottlePoolType)
        .Field("cigarettePoint", &ActorTalkingState::_cigarettePoint)
        .Field("cigarettePoolType", &ActorTalkingState::_cigarettePoolType);
}

void ActorTalkingState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    // These three are used unchecked throughout the state. Those fetched with TryResolve may be
    // absent and are tested before use, except _headIKModule, which goes to SetLookWeights as it
    // is.
    services.Fill(_animatorModule, _conversationLogic, _worldPoints);
    pickupHoldModule = services.TryResolve<PickupHoldModule>();
    _voiceline = services.TryResolve<VoicelineModule>();
    _headIKModule = services.TryResolve<HeadIKModule>();
    bodyReferencesModule = services.TryResolve<BodyReferencesModule>();
    _animatorEventListener = services.TryResolve<AnimatorEventListener>();
    objectPooler = services.TryResolve<ObjectPooler>();
}

void ActorTalkingState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
    if (objectPooler) _smokeFxPool = objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::ActorSmokeFx);
}

void ActorTalkingState::OnStartState() {
    // Joining a group below may start a turn at once, with its own look weights and talk
    // animation, so the neutral look and the idle have to be set before it.
    SetLookWeights(_headIKModule, 0, 0);
    _animatorModule->CrossFadeInFixedTime(States::COCTAIL_TALKS_IDLE, 0.2f);
    if (!HoldTalking) {
        _conversationLogic->TryCreateConversation(*_actor);
        if (_holdingItemType == HoldingItemType::Bottle && pickupHoldModule && _bottlePoint) {
            pickupHoldModule->HoldPickup(_bottlePoolType, *_bottlePoint, _heldItem, true);
        }
        if (_holdingItemType == HoldingItemType::Cigarette) LightCigarette();
    }
    // These hold even if a talk has just begun: the first update finds the guest in it and
    // corrects them.
    _isSolo = true;
    _wasInConversation = false;
    _soloIdleTimer = Random::Range(1.f, 3.f);
    _soloAnimPhase = 0;
    _soloAnimDuration = 0;
    _worldPoints->ReserveLastPoint(*_actor);
}

void ActorTalkingState::OnUpdateState(float deltaTime) {
    if (HoldTalking) return;
    if (_turnActive) {
        _turnTimer += deltaTime;
        // Completing the turn may close the talk and move this guest on, so nothing more is done
        // in this update.
        if (_turnTimer >= _turnFallback) return CompleteTurn();
    }
    if (_conversationLogic->IsActorInConversation(*_actor)) {
        _isSolo = false;
        _wasInConversation = true;
        return;
    }
    // The group has broken up or closed since an earlier update, so the guest leaves rather than
    // going back to waiting alone.
    if (_wasInConversation) return StateMachine()->NextActicityState();
    if (!_isSolo || _holdingItemType == HoldingItemType::None) return;
    // Phase 0 counts down the pause between solo animations; the other phases count down the
    // animation playing.
    if (_soloAnimPhase == 0) {
        _soloIdleTimer -= deltaTime;
        if (_soloIdleTimer <= 0) StartSoloAnimation();
    } else {
        _soloAnimDuration -= deltaTime;
        if (_soloAnimDuration <= 0) AdvanceSoloPhase();
    }
}

void ActorTalkingState::StartSoloAnimation() {
    int solo = States::COCTAIL_TALKS_DRINK;
    if (_holdingItemType == HoldingItemType::Cigarette) {
        solo = States::SMOKE_PUFF;
        // The random offset is set before the fade, so it is in place when the puff begins and
        // smokers need not move in step.
        _animatorModule->SetValue(Parameters::CYCLE_OFFSET, Random::StreamOf(*this).Value());
    }
    _animatorModule->CrossFadeInFixedTime(solo, 0.2f);
    _soloAnimDuration = _animatorModule->GetStateDuration(solo, 0.2f);
    _soloAnimPhase = 1;
}

void ActorTalkingState::AdvanceSoloPhase() {
    // A puff is followed by a flick of the ash.
    if (_holdingItemType == HoldingItemType::Cigarette && _soloAnimPhase == 1) {
        _animatorModule->CrossFadeInFixedTime(States::SMOKE_ASHES, 0.2f);
        _soloAnimDuration = _animatorModule->GetStateDuration(States::SMOKE_ASHES, 0.2f);
        _soloAnimPhase = 2;
        return;
    }
    // Closes the cycle, which runs 0, 1, 0 with a bottle and 0, 1, 2, 0 with a cigarette. The next
    // pause is 2 to 5 seconds, longer than the 1 to 3 before the first.
    _animatorModule->CrossFadeInFixedTime(States::COCTAIL_TALKS_IDLE, 0.2f);
    _soloAnimPhase = 0;
    _soloIdleTimer = Random::Range(2.f, 5.f);
}

void ActorTalkingState::LightCigarette() {
    if (pickupHoldModule && _cigarettePoint) {
        // Held still in the hand, where the hand's own claim keeps its body from falling.
        _heldItem = pickupHoldModule->HoldPickupStill(_cigarettePoolType, *_cigarettePoint);
        _cigarette = _heldItem ? _heldItem->GetComponent<Cigarette>() : nullptr;
        if (_cigarette) {
            // The cigarette comes from a pool, so what an earlier use left on it is reset before
            // it is lit.
            _cigarette->ResetState();
            _cigarette->FireUp();
            SetReachable(*_cigarette, false);
        }
    }
    if (_animatorEventListener) {
        _animatorEventListener->OnSmoke.Add(this, &ActorTalkingState::OnSmoke);
        _animatorEventListener->OnSmokePuff.Add(this, &ActorTalkingState::OnSmokePuff);
    }
}

void ActorTalkingState::OnSmoke(int value) {
    // An event value of 1 begins the puff and any other value ends it.
    if (_cigarette) _cigarette->SetIsPuffing(value == 1);
}

void ActorTalkingState::OnSmokePuff() {
    if (!_smokeFxPool || !bodyReferencesModule) return;
    const Ref<SceneObject> mouth = bodyReferencesModule->MouthPoint();
    if (!mouth) return;
    ParticleSystem& cloud = _smokeFxPool->GetParticle();
    cloud.Play();
    // The parent comes first because the empty local pose is relative to it: this puts the cloud
    // right at the mouth.
    cloud.Owner().SetParent(mouth.Get());
    cloud.Owner().SetLocalPose({});
}

void ActorTalkingState::SpeakTurn(VoicelineType type, Delegate<> onComplete) {
    // Dropping the handler first keeps a leftover one from an earlier turn from being added twice.
    if (_voiceline) _voiceline->OnVoicelineStopped.Remove(this, &ActorTalkingState::HandleVoicelineStopped);
    _turnComplete = std::move(onComplete);
    _turnTimer = 0;
    float length = 0;
    TalkAnimation(length);
    // Stays null unless a line is played, so the fallback below tests spoke before it reads the
    // clip length.
    const VoicelineSoundEntry* line = nullptr;
    bool spoke = false;
    if (_voiceline) {
        _voiceline->OnVoicelineStopped.Add(this, &ActorTalkingState::HandleVoicelineStopped);
        spoke = _voiceline->TryPlayVoiceline(type, line);
    }
    // The line ends the turn; should it never say so, a little after its length, or a steady pause without one.
    _turnFallback = spoke && line->ClipLength > 0 ? line->ClipLength + TurnFallbackMargin : DefaultTurnDuration;
    _turnActive = true;
}

void ActorTalkingState::CompleteTurn() {
    // The voiceline and the timer can both end a turn; whichever comes first clears the flag, and
    // the later call returns here without reporting the turn twice.
    if (!std::exchange(_turnActive, false)) return;
    if (_voiceline) _voiceline->OnVoicelineStopped.Remove(this, &ActorTalkingState::HandleVoicelineStopped);
    // The callback is moved out before it runs, because it may close the talk or start another
    // turn, and both of these overwrite _turnComplete.
    const Delegate<> complete = std::exchange(_turnComplete, {});
    if (complete.IsAlive()) complete();
}

void ActorTalkingState::TalkAnimation(float& duration) {
    // Picks one of two talk animations with even odds: 0 to 49 gives the first, 50 to 99 the
    // second.
    const int talk = Random::Range(0, 100) < 50 ? States::COCTAIL_TALKS_TALK1 : States::COCTAIL_TALKS_TALK2;
    _animatorModule->CrossFadeInFixedTime(talk, 0.2f);
    duration = _animatorModule->GetStateDuration(talk, 0.2f);
}

void ActorTalkingState::ListenAnimation(float& duration) {
    _animatorModule->CrossFadeInFixedTime(States::COCTAIL_TALKS_LISTEN, 0.2f);
    duration = _animatorModule->GetStateDuration(States::COCTAIL_TALKS_LISTEN, 0.2f);
}

void ActorTalkingState::Listen() {
    // The length is not needed: the guest goes on listening until the talk gives it a turn or
    // ends.
    float duration = 0;
    ListenAnimation(duration);
}

void ActorTalkingState::LookAtActor(const Ref<Actor>& target) {
    if (!_attentionModule) return;
    if (!target) return _attentionModule->UnlockTarget();
    const Ref<BodyReferencesModule> references = target->GetModule<BodyReferencesModule>();
    const Ref<EyeTarget> head = references ? references->HeadEyeTarget() : nullptr;
    // A target without a head to look at leaves the present gaze as it was, whereas a null target
    // above releases it.
    if (!head) return;
    SetLookWeights(_headIKModule, 0, ConversationHeadWeight);
    _attentionModule->LockTarget(head);
}

Routine ActorTalkingState::StepByStep() {
    while (HoldTalking) {
        float length = 0;
        TalkAnimation(length);
        // The default replaces a length of zero or less, which would otherwise make the loop
        // restart the animation without a real wait. HoldTalking is read again after the wait, so
        // clearing it lets the current animation run out.
        co_await Seconds(length > 0 ? length : DefaultTurnDuration);
    }
}

void ActorTalkingState::OnEndState() {
    SetLookWeights(_headIKModule, -1, -1);
    if (_attentionModule) _attentionModule->UnlockTarget();
    IdleStateBase::OnEndState();
    // The turn is dropped and the handler removed before the voiceline is stopped, so that stop
    // does not count as a finished turn. The talk learns of the departure through
    // RemoveFromConversation below, which passes the turn on if this guest was speaking.
    _turnActive = false;
    _turnComplete = {};
    if (_voiceline) {
        _voiceline->OnVoicelineStopped.Remove(this, &ActorTalkingState::HandleVoicelineStopped);
        _voiceline->StopVoiceline();
    }
    _worldPoints->ReleasePoint(*_actor);
    _conversationLogic->RemoveFromConversation(*_actor);
    if (_holdingItemType == HoldingItemType::Cigarette) {
        if (_animatorEventListener) {
            _animatorEventListener->OnSmoke.Remove(this, &ActorTalkingState::OnSmoke);
            _animatorEventListener->OnSmokePuff.Remove(this, &ActorTalkingState::OnSmokePuff);
        }
        if (const Ref<Cigarette> cigarette = std::exchange(_cigarette, {})) {
            // Puffing and reach are restored while the cigarette is still at hand; otherwise it
            // would keep both settings after leaving the guest.
            cigarette->SetIsPuffing(false);
            SetReachable(*cigarette, true);
        }
        if (pickupHoldModule && _cigarettePoint) pickupHoldModule->HidePickup(*_cigarettePoint);
    } else if (_holdingItemType == HoldingItemType::Bottle && pickupHoldModule && _bottlePoint) {
        pickupHoldModule->HidePickup(*_bottlePoint);
    }
    // Cleared on the way out, so the next start joins conversations again unless somebody sets it
    // anew; it also ends the StepByStep loop.
    HoldTalking = false;
}

}  // namespace fernwick
