#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/actors/framework/ActorModule.h"
#include "game/actors/holding/IEventImmune.h"
#include "game/player/damage/HitParam.h"

namespace fernwick {

class VoicelineModule;
class Actor;
class AnimatorModule;
class BodyReferencesModule;
class FightTarget;
class HealthContainer;
class HeadIKModule;
class IActorEvents;
class IPersonalityReaction;
class RagdollModule;
class StateMachineModule;

/// Turns the hits of a guest's body into what follows them: a tilt of the upper body away from the blow, the
/// feedback that effects and sounds hear, and a knockout with a clamped push.
class HitTrackingModule final : public ActorModule, public IEventImmune {
public:
    static void Describe(Schema<HitTrackingModule>& schema);

    /// Every hit that is taken, for effects and sounds.
    Event<const HitParam&> OnHitFeedback;
    /// The hits that may do damage.
    Event<const HitParam&> OnValidHit;

    void InitializeModule() override;
    void OnHeadHit(const HitParam& hit);
    void OnHit(const HitParam& hit);
    void ApplyDamage(const HitParam& hitParams);
    void KnockOut(ImpactType impactType, Vec3 point, Vec3 impulse, bool isPlayerCaused);
    void HitReaction(Vec3 impulse, Vec3 hitPoint);
    bool IsHeadHit(Vec3 hitPoint) const;
    static float InvertValue(float x) { return (1 - Abs(x)) * (x >= 0 ? -1.0f : 1.0f); }

    bool IsEventImmune() const override { return _isEventImmune; }
    void SetEventImmune(bool immune) { _isEventImmune = immune; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void PlayAnimation(float direction, float impulseMagnitude);
    void StartTiltRecovery();
    bool MayReactTo(bool immune) const;
    void RegisterHit(bool blockPanic);
    void FadeOut();
    void SetTilt(float weight) const;

    float _knockoutImpulseTrigger = 1;  ///< Newton seconds a knockout by a plain blow needs.
    std::vector<ImpactType> knockableImpactTypes;
    float _knockoutForceMultiplier = 1;  ///< Of the blow's newton seconds, into the push on every bone.
    float _minKnockoutForce = 3;
    float _maxKnockoutForce = 20;
    float _knockoutUpwardsModifier = 1;  ///< Added upwards to the push.
    Ref<SceneObject> _headCenterTransform;
    float _headRadius = 0.35f;           ///< Metres round the head's centre that a shot counts as a head shot.
    bool _reactOnNonKnockoutHit = true;  ///< A blow that does not knock it down startles it.
    bool _isEventImmune = false;
    float _directionTransitionDuration = 0.15f;  ///< Seconds to swap the tilt's direction while tilted.
    float _minTiltWeight = 0.2f;
    float _maxTiltWeight = 1;
    float _impulseForMaxTilt = 10;  ///< Newton seconds.
    float _tiltFadeInDuration = 0.1f;
    float _tiltFadeOutDuration = 0.3f;
    float _tiltHoldDuration = 0;
    float _chestHeightOffset = 0.4f;  ///< Metres below the head under which a blow tilts the other way.

    Ref<Actor> _actor;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<StateMachineModule> _stateMachineModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<RagdollModule> _ragdollModule;
    Ref<IPersonalityReaction> _personalityReaction;
    Ref<HealthContainer> _healthContainer;
    Ref<FightTarget> _fightTarget;
    Ref<IActorEvents> _actorEvents;
    Ref<VoicelineModule> _voicelineModule;
    Tween _layerResetTween;
    Tween _directionTween;
};

}  // namespace fernwick
