/*
 * Takes the hits on a guest's regions and decides what each one does: a tilt of the upper body,
 * damage, a knockout, a voice line or a startled reaction. The tilt and the feedback come first,
 * for immune guests too; then damage goes through the fight target to the health, which is read
 * back to see whether the guest falls. The tilt is a chain of tweens on one animator layer, in,
 * hold and out, and a new hit cuts the chain short wherever it is.
 */
#include "game/actors/body/hits/HitTrackingModule.h"

#include "engine/base/Lists.h"
#include "engine/scene/Tweens.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/IActorEvents.h"
#include "game/actors/framework/IPersonalityReaction.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"

namespace fernwick {
namespace {

// The animator's layer and float that tilt the upper body, in -1..1: 0 a push from behind, 0.5 towards the right.
constexpr int HitLayer = 3;
constexpr int HitDirectionHash = 826826890;

}  // namespace

void HitTrackingModule::Describe(Schema<HitTrackingModule>& schema) {
    using Self = HitTrackingModule;
    schema.Extends<ActorModule>()
        .Field("knockoutImpulseTrigger", &Self::_knockoutImpulseTrigger)
        .Field("knockableImpactTypes", &Self::knockableImpactTypes)
        .Field("knockoutForceMultiplier", &Self::_knockoutForceMultiplier)
        .Field("minKnockoutForce", &Self::_minKnockoutForce)
        .Field("maxKnockoutForce", &Self::_maxKnockoutForce)
        .Field("knockoutUpwardsModifier", &Self::_knockoutUpwardsModifier)
        .Field("headCenterTransform", &Self::_headCenterTransform)
        .Field("headRadius", &Self::_headRadius)
        .Field("reactOnNonKnockoutHit", &Self::_reactOnNonKnockoutHit)
        .Field("isEventImmune", &Self::_isEventImmune)
        .Field("directionTransitionDuration", &Self::_directionTransitionDuration)
        .Field("minTiltWeight", &Self::_minTiltWeight)
        .Field("maxTiltWeight", &Self::_maxTiltWeight)
        .Field("impulseForMaxTilt", &Self::_impulseForMaxTilt)
        .Field("tiltFadeInDuration", &Self::_tiltFadeInDuration)
        .Field("tiltFadeOutDuration", &Self::_tiltFadeOutDuration)
        .Field("tiltHoldDuration", &Self::_tiltHoldDuration)
        .Field("chestHeightOffset", &Self::_chestHeightOffset);
}

void HitTrackingModule::Inject(Container& services) {
    services.Fill(_actor, _bodyReferences, _stateMachineModule, _ragdollModule);
    _animatorModule = services.TryResolve<AnimatorModule>();
    _headIKModule = services.TryResolve<HeadIKModule>();
    _personalityReaction = services.TryResolve<IPersonalityReaction>();
    _actorEvents = services.TryResolve<IActorEvents>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void HitTrackingModule::InitializeModule() {
    // Both may be missing. Without a fight target no damage is passed on, and without health a
    // guest can be knocked out only by a head shot.
    _healthContainer = GetComponentInParent<HealthContainer>();
    _fightTarget = GetComponentInParent<FightTarget>();
}

void HitTrackingModule::OnEnable() {
    const auto hear = [&](const Ref<RagdollHitReciever>& region, void (HitTrackingModule::*handler)(const HitParam&)) {
        if (region) ListenWhileEnabled(region, &RagdollHitReciever::OnHit, handler);
    };
    hear(_bodyReferences->HeadHitReciever(), &HitTrackingModule::OnHeadHit);
    hear(_bodyReferences->BodyHitReciever(), &HitTrackingModule::OnHit);
    hear(_bodyReferences->ImposterHitReciever(), &HitTrackingModule::OnHit);
}

// The tweens are killed halfway, so the end of FadeOut cannot be counted on: the layer's weight
// and the head's body weight are put back by hand.
void HitTrackingModule::OnDisable() {
    _layerResetTween.Kill();
    _directionTween.Kill();
    if (_animatorModule && _animatorModule->Animator()) _animatorModule->SetLayerWeightImmediate(HitLayer, 0);
    if (_headIKModule) _headIKModule->SetBodyWeight(-1);
}

// Head shots are found by where they land, not by the region that took them.
void HitTrackingModule::OnHeadHit(const HitParam& hit) { OnHit(hit); }

// A bottle that breaks on the body brings no damage of its own: the breakable affect module decides what it does, and
// the blow of the flying bottle came in as a hit of its own.
void HitTrackingModule::OnHit(const HitParam& hit) {
    if (hit.impactType == ImpactType::Breakable) return;
    // A guest already knocked out takes neither damage nor tilt.
    if (!_stateMachineModule->IsState(ActorStates::Knockout)) ApplyDamage(hit);
}

void HitTrackingModule::ApplyDamage(const HitParam& hitParams) {
    // Written as a negated test so that NaN is refused along with zero and negative damage.
    if (!(hitParams.damage > 0)) {
        Log::Warning("Trying to apply incorrect damage {} to actor {}", hitParams.damage, Owner().Path());
        return;
    }
    HitReaction(hitParams.impulse, hitParams.point);
    OnHitFeedback(hitParams);
    if (_isEventImmune) {
        // Nothing hurts it, but the player's blow still startles it, without sending it running.
        if (hitParams.isPlayerCaused && MayReactTo(true)) RegisterHit(true);
        return;
    }
    OnValidHit(hitParams);
    if (_fightTarget) _fightTarget->TakeDamage(hitParams.damage);
    // The damage event has already run through the health by now, so this reads the value after
    // the blow. Health left at zero by a refused knockout still counts as spent, and the next blow
    // tries again.
    const bool spent = _healthContainer && _healthContainer->CurrentHealth() <= 0;
    // A gunshot to the head knocks out whatever health is left.
    const bool headShot = !spent && hitParams.impactType == ImpactType::Gun && IsHeadHit(hitParams.point);
    if (spent || headShot)
        KnockOut(headShot ? ImpactType::Gun : hitParams.impactType, hitParams.point, hitParams.impulse,
                 hitParams.isPlayerCaused);
    // A knockout has a line of its own; a blow that it stays up after hurts, and it says so.
    if (_stateMachineModule->IsState(ActorStates::Knockout)) return;
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::Hit);
    // Reached with `spent` or `headShot` set only when KnockOut refused; such a blow gets the
    // voice line but no event and no reaction.
    if (spent || headShot || !hitParams.isPlayerCaused) return;
    if (_actorEvents) _actorEvents->RaiseActorEvent(*_actor, ActorEventType::PlayerHitActor);
    if (MayReactTo(false)) RegisterHit(false);
}

// Guests busy with something that matters more, or already fighting or running, are not startled by a blow.
bool HitTrackingModule::MayReactTo(bool immune) const {
    if (!_reactOnNonKnockoutHit || !_personalityReaction || _stateMachineModule->IsCurrentStateHighPriority())
        return false;
    static constexpr ActorStates Busy[] = {ActorStates::ActorPanicRun, ActorStates::ActorFight,
                                           ActorStates::ActorPostFight};
    // The shot state holds back the reaction of immune guests only; others may still react in it.
    return !_stateMachineModule->IsState(Busy) && !(immune && _stateMachineModule->IsState(ActorStates::Shot));
}

void HitTrackingModule::RegisterHit(bool blockPanic) {
    _personalityReaction->RegisterHit(false, true, blockPanic, false, false);
}

// A sphere around the head centre, compared in squares: with a radius of 0.2, a hit 0.1 away gives
// 0.01 against 0.04 and counts. Without a head centre there are no head shots.
bool HitTrackingModule::IsHeadHit(Vec3 hitPoint) const {
    return _headCenterTransform && DistanceSquared(hitPoint, _headCenterTransform->Position()) <= Square(_headRadius);
}

void HitTrackingModule::KnockOut(ImpactType impactType, Vec3 point, Vec3 impulse, bool isPlayerCaused) {
    // Collisions with other guests skip both filters. Other kinds must be on the list, and a hit
    // of no kind must also push hard enough.
    if (impactType != ImpactType::ActorCollision) {
        if (!Contains(knockableImpactTypes, impactType)) return;
        if (impactType == ImpactType::None && Length(impulse) < _knockoutImpulseTrigger) return;
    }
    _stateMachineModule->ChangeState(ActorStates::Knockout);
    _actor->SetTemp(ActorTempValues::IsPlayerCausedKnockout, isPlayerCaused);
    // With a multiplier of 2 and limits of 5 and 20, an impulse of 1 is raised to 5, one of 8
    // gives 16 and one of 15 is cut to 20. The upward push is added after the limits.
    const float force = Clamp(Length(impulse) * _knockoutForceMultiplier, _minKnockoutForce, _maxKnockoutForce);
    _ragdollModule->ApplyDirectionalForce(Normalized(impulse) * force + Vector::Up * _knockoutUpwardsModifier, point);
    // Health at zero takes no damage and does not grow back, so without the refill every later
    // blow would count as spent.
    if (_healthContainer) _healthContainer->ResetHealth();
}

void HitTrackingModule::HitReaction(Vec3 impulse, Vec3 hitPoint) {
    if (!_animatorModule) return;
    const Vec3 forward = _animatorModule->Root().Forward();
    const Vec3 direction = Normalized(impulse);
    // The angle between facing and push, over 180: a push straight ahead gives 0, one to the right
    // 90 / 180 = 0.5. Height is left out.
    const float b = SignedAngle(Flat(forward), Flat(direction), Vector::Up) / 180;
    const Ref<SceneObject> head = _bodyReferences->HeadPoint();
    // With the head at 1.7 and an offset of 0.4, a hit under 1.3 is below the chest and plays the
    // inverted direction. Without a head point no hit is.
    const bool belowChest = head && hitPoint.y < head->Position().y - _chestHeightOffset;
    PlayAnimation(belowChest ? InvertValue(b) : b, Length(impulse));
}

// Needs the animator module; HitReaction turns back without one before any tilt starts.
void HitTrackingModule::SetTilt(float weight) const { _animatorModule->SetLayerWeightImmediate(HitLayer, weight); }

void HitTrackingModule::PlayAnimation(float direction, float impulseMagnitude) {
    // Both go, since a hold or fade left over from the last hit would pull the new tilt down.
    _layerResetTween.Kill();
    _directionTween.Kill();
    if (_headIKModule) _headIKModule->SetBodyWeight(0);
    // Harder blows tilt further, up to a limit: from 0.2 to 1 with full tilt at 10, an impulse of
    // 5 gives 0.6, and 10 or more gives 1.
    const float target =
        _minTiltWeight + (_maxTiltWeight - _minTiltWeight) * Clamp01(impulseMagnitude / _impulseForMaxTilt);
    const float current = _animatorModule->GetCurrentLayerWeight(HitLayer);
    const auto tilt = [this](float weight) { SetTilt(weight); };
    // The layer hardly shows at this weight, so the direction can be set at once.
    if (current <= 0.01f) {
        _animatorModule->SetValue(HitDirectionHash, direction);
        _directionTween =
            Tweens::Value(this, 0.0f, target, _tiltFadeInDuration, tilt).OnComplete([this] { StartTiltRecovery(); });
        return;
    }
    // Still tilted from an earlier hit, the body first returns to weight 0, and the direction
    // changes there, where the jump cannot be seen. A transition of 0.5 seconds takes 0.2 down and
    // 0.3 up.
    _directionTween = Tweens::NewSequence(this)
                          .Append(Tweens::Value(this, current, 0.0f, 0.4f * _directionTransitionDuration, tilt))
                          .AppendCallback([this, direction] { _animatorModule->SetValue(HitDirectionHash, direction); })
                          .Append(Tweens::Value(this, 0.0f, target, 0.6f * _directionTransitionDuration, tilt))
                          .AppendCallback([this] { StartTiltRecovery(); });
}

void HitTrackingModule::StartTiltRecovery() {
    if (_tiltHoldDuration > 0) {
        // Kept in the same handle as the fade, so that one kill stops whichever is pending.
        _layerResetTween = Tweens::DelayedCall(this, _tiltHoldDuration, [this] { FadeOut(); });
    } else {
        FadeOut();
    }
}

void HitTrackingModule::FadeOut() {
    // Starts from the weight the layer has now, so the fade begins without a jump.
    const float from = _animatorModule->GetCurrentLayerWeight(HitLayer);
    _layerResetTween = Tweens::Value(this, from, 0.0f, _tiltFadeOutDuration, [this](float weight) {
                           SetTilt(weight);
                       }).OnComplete([this] {
        // The head gets its body weight back only when the tilt has gone, having been held at 0
        // since PlayAnimation.
        if (_headIKModule) _headIKModule->SetBodyWeight(-1);
        _layerResetTween = {};
    });
}

}  // namespace fernwick
