/*
 * Ties a fighting guest's attacks to the flash and sound of the blow. The start of an attack
 * chooses a hand or foot point, and the animation's own attack event later plays the effects
 * there, so the first has to come before the second for the right limb to show. The point is kept
 * from one attack to the next. The fight state, which names the attack and the target, is looked
 * up by a delayed routine.
 */
#include "game/guests/fights/ActorAttackFX.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/sound/Sound.h"
#include "game/guests/fights/ActorFightState.h"
#include "game/guests/fights/FightCreator.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

using States = ActorAnimatorFields::States;

void ActorAttackFX::Describe(Schema<ActorAttackFX>& schema) {
    schema.Extends<ActorModule>()
        .Field("fxPoint", &ActorAttackFX::_fxPoint)
        .Field("hitSound", &ActorAttackFX::_hitSound);
}

void ActorAttackFX::Inject(Container& services) {
    services.Fill(_animatorModule, _bodyReferencesModule, _stateMachineModule, _audioManager);
    _objectPooler = services.TryResolve<ObjectPooler>();
    _fightCreator = services.TryResolve<FightCreator>();
}

void ActorAttackFX::InitializeModule() { RestartRoutine(_initialization, DelayedInitialization()); }

// The fight state is there to be found only once the machine has collected its states.
Routine ActorAttackFX::DelayedInitialization() {
    // Until this wait is over _fightState is null, so a blow shows at the point from the settings
    // and counts as not aimed at the player.
    co_await Seconds(0.2f);
    _fightState = Ref<StateBase>(_stateMachineModule->GetStateById(int(ActorStates::ActorFight))).As<ActorFightState>();
    if (_fightState) _fightState->OnStartAttackAnimation.Add(this, &ActorAttackFX::OnStartAttackAnimation);
}

void ActorAttackFX::OnEnable() {
    ListenWhileEnabled(_animatorModule, &AnimatorModule::OnAnimationEventAction, &ActorAttackFX::OnAnimationEvent);
}

void ActorAttackFX::OnDisable() {
    if (_fightState) _fightState->OnStartAttackAnimation.Remove(this, &ActorAttackFX::OnStartAttackAnimation);
}

void ActorAttackFX::OnStartAttackAnimation(int anim) {
    attackAnimation = anim;
    UpdateFxPoint(anim);
}

void ActorAttackFX::UpdateFxPoint(int anim) {
    Ref<SceneObject> point;
    // The two attacks in ActorFightState's list show the mapping: KICK_LEFT gives the left foot
    // and KICK_RIGHT the right one. A new attack needs a case here to move the effects to its
    // limb.
    switch (anim) {
        case States::ATTACK_HIGH_KICK_R:
        case States::KICK_RIGHT:
        case States::ATTACK_LOY_KICK_R:
        case States::ATTACK_LEG_AROUND: point = _bodyReferencesModule->FootPointRight(); break;
        case States::ATTACK_ARM_RIGHT_LEFT:
        case States::ATTACK_OVERHEAD_R:
        case States::ATTACK_APPERCOT: point = _bodyReferencesModule->HandPointRight(); break;
        case States::KICK_LEFT: point = _bodyReferencesModule->FootPointLeft(); break;
        // An unlisted attack leaves the point alone, so its flash shows where the last listed one
        // struck.
        default: return;
    }
    // A body without this point keeps the previous one, since a null _fxPoint would silence the
    // effects altogether in OnAnimationEvent.
    if (point) _fxPoint = point;
}

void ActorAttackFX::OnAnimationEvent(const std::string& eventName) {
    // The callback receives the animator's other events too, so the name decides whether this is
    // the moment of a blow.
    if (eventName != ActorAnimatorFields::Events::ATTACK || !_fxPoint) return;
    const Vec3 position = _fxPoint->Position();
    if (_objectPooler) {
        if (!_punchLightFxPool)
            _punchLightFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::PunchLightFx);
        _punchLightFxPool->PlayAt(position);
    }
    // A blow at the player is heard as the player's own hurt.
    const Ref<FightTarget> target = _fightState ? _fightState->FightTarget() : nullptr;
    // The target is tested before the comparison, for a missing target would equal a missing
    // player target and so suppress the sound.
    const bool atPlayer = _fightCreator && target && target == _fightCreator->PlayerFightTarget();
    // Only the sound depends on the target; the flash above has been played by now in either case.
    if (!atPlayer && _hitSound) _audioManager->PlaySound(_hitSound, position);
}

}  // namespace fernwick
