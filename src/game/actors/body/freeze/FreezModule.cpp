/*
 * Freezes a guest little by little while Freeze keeps being called, and lets the frost recede once
 * the calls stop. Tick moves one progress value between 0 and 1, which slows the animator and
 * drives the frost material. At 1 the guest locks up until a timer or a hit ends it, and both ways
 * lead through Unfreeze to a knockout if the state machine allows one. The frost material can only
 * be built once the referenced material has been checked and the renderers are saved, and these
 * two may happen in either order.
 */
#include "game/actors/body/freeze/FreezModule.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/Time.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/face/eyes/EyesModule.h"
#include "game/actors/framework/IPersonalityReaction.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

namespace {
const PropertyId FrozenProgressId("_FrozenProgress");
constexpr float StopFreezingDelay = 0.2f;  ///< Seconds that one moment of the ray keeps the frost creeping.
constexpr float ThawDelay = 5;             ///< Seconds that a body stays frozen through.
}  // namespace

void FreezModule::Describe(Schema<FreezModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("freezeMaterialReference", &FreezModule::_freezeMaterialReference)
        .Field("freezeSpeed", &FreezModule::_freezeSpeed)
        .Field("unfreezeSpeed", &FreezModule::_unfreezeSpeed)
        .Field("unfreezeVisualFadeDuration", &FreezModule::_unfreezeVisualFadeDuration)
        .Field("maxFreezeProgress", &FreezModule::_maxFreezeProgress)
        .Field("freezePoints", &FreezModule::_freezePoints)
        .Field("fullFreezeSound", &FreezModule::_fullFreezeSound);
}

void FreezModule::Bind(Container& services) {
    ActorModule::Bind(services);
    services.Bind(Ref<IFreezable>(this));
}

void FreezModule::Inject(Container& services) {
    // These four are used below without a null check. The services resolved with TryResolve may be
    // absent, so test them before each use.
    services.Fill(_bodyReferences, _stateMachineModule, _animatorModule, _locomotionAnimator);
    _objectPooler = services.TryResolve<ObjectPooler>();
    _persistentUpdateService = services.TryResolve<PersistentUpdateService>();
    _audioManager = services.TryResolve<IAudioService>();
    _skinModule = services.TryResolve<ActorSkinModule>();
    _personalityReactionModule = services.TryResolve<IPersonalityReaction>();
    _ragdollModule = services.TryResolve<RagdollModule>();
    _eyesModule = services.TryResolve<EyesModule>();
    _headIKModule = services.TryResolve<HeadIKModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void FreezModule::InitializeModule() {
    for (const Ref<RagdollHitReciever>& region :
         {_bodyReferences->HeadHitReciever(), _bodyReferences->BodyHitReciever(),
          _bodyReferences->ImposterHitReciever()})
        if (region) region->OnHit.Add(this, &FreezModule::OnHit);
    // Subscribed ahead of the material checks, so the renderers are still saved when a check
    // fails. Only the frost material is then never built, and Freeze does nothing but warn.
    if (_skinModule) _skinModule->OnSkinSetup.Add(this, &FreezModule::OnSkinSetuped);

    if (!_freezeMaterialReference) {
        Log::Error("[FreezModule] Freeze material AssetReference is not set/valid on '{}'.", Owner().Name());
        return;
    }
    if (!_freezeMaterialReference->GetShader()) {
        Log::Error("[FreezModule] Failed to load freeze material on '{}'.", Owner().Name());
        return;
    }
    // Must be set before OnSkinSetuped runs, which builds the material only when this is true.
    _freezeMatReady = true;
    // A guest dressed before its modules start, or one that keeps the look it came in, has its renderers now.
    if (!_skinModule || _skinModule->IsSetup()) OnSkinSetuped();
}

// Runs again whenever the skin is set up anew, replacing the renderers, the saved look and the
// material. A fade still running is stopped first, because it writes to the material about to be
// replaced.
void FreezModule::OnSkinSetuped() {
    StopVisualFade();
    _bodyRenderers.assign(_bodyReferences->SkinRenderers().begin(), _bodyReferences->SkinRenderers().end());
    const std::vector<Ref<Renderer>> renderers(_bodyRenderers.begin(), _bodyRenderers.end());
    _look.Save(renderers);
    _skinSetupDone = true;
    if (_freezeMatReady) BuildMaterialInstance();
}

void FreezModule::BuildMaterialInstance() {
    // A clone, because progress and colours belong to one guest and must not be written into the
    // referenced material.
    _freezeMaterial = _freezeMaterialReference->Clone();
    if (_skinModule) {
        // The ice keeps the guest's own colours underneath.
        _freezeMaterial->SetColor(_skinModule->SkinColorHash, _skinModule->SkinColor());
        _freezeMaterial->SetColor(_skinModule->HairColorHash, _skinModule->HairColor());
        _freezeMaterial->SetColor(_skinModule->EyeColorHash, _skinModule->EyeColor());
        _freezeMaterial->SetColor(_skinModule->HairFresnelColorHash, _skinModule->HairFresnelColor());
        _freezeMaterial->SetVector(_skinModule->ClothIndexHash, _skinModule->ClothIndex());
        _freezeMaterial->SetFloat(_skinModule->OverlayIndexHash, _skinModule->OverlayIndex());
    }
    // A guest that is dressed while freezing carries on from its present frost: at progress 0.5
    // with a maximum of 0.8 the new material starts at 0.4, and is laid over the new renderers at
    // once.
    _freezeMaterial->SetFloat(FrozenProgressId, _frozenProgress * _maxFreezeProgress);
    if (_isFreezeStarted) _look.LayOver(_freezeMaterial);
}

void FreezModule::Freeze() {
    // One that nothing ever dresses, as the VIP room's dancer and its rich guest, wears the look that it came in.
    if (!_freezeMaterial && _freezeMatReady && !_skinSetupDone) OnSkinSetuped();
    if (!_freezeMaterial) {
        Log::Warning("[FreezModule] Freeze() called before freeze material was ready on '{}'.", Owner().Name());
        return;
    }
    // Each call starts the wait afresh. Calls at 0 and 0.1 seconds keep the frost growing until
    // 0.3, so a caller must repeat the call within the delay to freeze without a break.
    RestartRoutine(_stopFreezing, StopFreezingSoon());
    if (!_isFreezeStarted) StartFreezing();
    _isFreezing = true;
}

Routine FreezModule::StopFreezingSoon() {
    co_await Seconds(StopFreezingDelay);
    _isFreezing = false;
}

void FreezModule::StartFreezing() {
    // A fade left over from the last thaw would write the same material property as SetProgress,
    // and would set it to 0 at its end.
    StopVisualFade();
    CreateUpdate();
    _isFreezeStarted = true;
    _look.LayOver(_freezeMaterial);
    _animatorModule->ToggleUseAnimatorLOD(false);
}

void FreezModule::CreateUpdate() {
    // The flag keeps the tick from being registered twice, and lets RemoveUpdate be called when
    // there is nothing to remove.
    if (_isUpdateRegistered || !_persistentUpdateService) return;
    _isUpdateRegistered = true;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &FreezModule::Tick}, _updateHandle,
                                             true);
}

void FreezModule::RemoveUpdate() {
    if (!_isUpdateRegistered) return;
    _isUpdateRegistered = false;
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

// Progress slows the guest as it whitens it: at 0.25 the animator runs at 0.75 of its speed, and
// with a maximum of 0.8 the material shows 0.2. The maximum limits only the look, so full progress
// still stops the animation.
void FreezModule::SetProgress(float progress) {
    _frozenProgress = Clamp(progress, 0.0f, 1.0f);
    if (const Ref<engine::Animator> animator = _animatorModule->Animator()) animator->SetSpeed(1 - _frozenProgress);
    if (_freezeMaterial) _freezeMaterial->SetFloat(FrozenProgressId, _frozenProgress * _maxFreezeProgress);
}

void FreezModule::Tick(float deltaTime) {
    // A body frozen through no longer follows the ray. Further calls to Freeze neither deepen the
    // frost nor put off the thaw, which ThawLater times alone.
    if (_isFullyFreezed) return;
    if (_isFreezing) {
        // With a freeze speed of 0.5, a frame of 0.02 seconds adds 0.01, so a full freeze takes
        // two seconds of unbroken ray. Thawing has its own speed.
        SetProgress(_frozenProgress + _freezeSpeed * deltaTime);
        if (_frozenProgress >= 1) FullFreeze();
    } else if (_isFreezeStarted) {
        SetProgress(_frozenProgress - _unfreezeSpeed * deltaTime);
        if (_frozenProgress <= 0) Unfreeze();
    }
}

void FreezModule::FullFreeze() {
    if (const Ref<engine::Animator> animator = _animatorModule->Animator()) animator->SetSpeed(0);
    _isFullyFreezed = true;
    _stateMachineModule->LockState();
    _locomotionAnimator->Stop();
    if (_voicelineModule) {
        _voicelineModule->StopActiveSound();
        _voicelineModule->StopManagedVoiceline();
    }
    if (_eyesModule) _eyesModule->SetEnabled(false);
    if (_headIKModule) _headIKModule->IsPoseFrozen = true;
    for (const Ref<Pickup>& bone : _bodyReferences->Pickups())
        if (bone) bone->SetIsGrabbable(false);
    if (_fullFreezeSound && _audioManager)
        _audioManager->PlaySound(_fullFreezeSound, _animatorModule->Root().Position());
    RestartRoutine(_thaw, ThawLater());
}

Routine FreezModule::ThawLater() {
    co_await Seconds(ThawDelay);
    // Lets go of the handle first, since Unfreeze stops whatever it holds and this routine still
    // has the knockout to do.
    _thaw = {};
    Unfreeze();
    KnockOutIfAllowed();
}

void FreezModule::KnockOutIfAllowed() {
    if (!_stateMachineModule->IsState(ActorStates::Knockout) && _stateMachineModule->CanChangeTo(ActorStates::Knockout))
        _stateMachineModule->ChangeState(ActorStates::Knockout);
}

// Reached when the frost has receded to nothing, when the thaw is due, or on a hit. In the first
// case FullFreeze never ran, yet the same settings are restored. Stopping the timer keeps a guest
// freed by a hit from being thawed a second time.
void FreezModule::Unfreeze() {
    _thaw.Stop();
    if (_eyesModule) _eyesModule->SetEnabled(true);
    if (_headIKModule) _headIKModule->IsPoseFrozen = false;
    _stateMachineModule->UnlockState();
    // Cleared before the fade starts, because FinishVisualFadeImmediate leaves the ice on while a
    // freeze counts as started. Without a fade duration it is called straight away.
    _isFreezeStarted = _isFullyFreezed = false;
    _frozenProgress = 0;
    StartVisualFade();
    if (const Ref<engine::Animator> animator = _animatorModule->Animator()) animator->SetSpeed(1);
    _animatorModule->ToggleUseAnimatorLOD(true);
    RemoveUpdate();
    for (const Ref<Pickup>& bone : _bodyReferences->Pickups())
        if (bone) bone->SetIsGrabbable(true);
    // Tested before the callers try their knockout, so a guest that was not knocked out reacts
    // first.
    if (!_stateMachineModule->IsState(ActorStates::Knockout) && _personalityReactionModule)
        _personalityReactionModule->Reaction(false, true, false, false);
}

void FreezModule::StartVisualFade() {
    StopVisualFade();
    if (_bodyRenderers.empty()) return;
    if (_unfreezeVisualFadeDuration > 0 && _freezeMaterial && IsActiveAndEnabled()) {
        // The fade starts from what the material shows, as the progress is already 0 here. After a
        // full freeze that is the maximum; after a slow thaw it is 0.
        _fade = StartRoutine(FadeFrost(_freezeMaterial->GetFloat(FrozenProgressId)));
    } else {
        FinishVisualFadeImmediate();
    }
}

Routine FreezModule::FadeFrost(float start) {
    float elapsed = 0;
    while (elapsed < _unfreezeVisualFadeDuration) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        // From 0.8 over two seconds, half a second leaves 0.6. The last frame may overshoot the
        // duration, and the clamp then holds the value at 0 instead of letting it turn negative.
        _freezeMaterial->SetFloat(FrozenProgressId,
                                  start * (1 - Clamp(elapsed / _unfreezeVisualFadeDuration, 0.0f, 1.0f)));
    }
    FinishVisualFadeImmediate();
}

void FreezModule::StopVisualFade() { _fade.Stop(); }

void FreezModule::FinishVisualFadeImmediate() {
    _fade.Stop();
    if (_freezeMaterial) _freezeMaterial->SetFloat(FrozenProgressId, 0);
    // A body frozen again meanwhile keeps its ice.
    if (_isFreezeStarted) return;
    _look.TakeOff();
}

void FreezModule::OnHit(const HitParam& hitParam) {
    // Only a body frozen through shatters; while the frost is still creeping a hit changes nothing
    // here.
    if (hitParam.impactType == ImpactType::KreoGun || !_isFullyFreezed) return;
    // Comes before the knockout because FullFreeze locked the state machine and this unlocks it.
    Unfreeze();
    ActivateFX();
    KnockOutIfAllowed();
}

void FreezModule::ActivateFX() {
    // Fetched at the first shatter: a body put together without the club's pools never needs it before.
    if (!_iceBreakFxPool && _objectPooler)
        _iceBreakFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::IceBreakFx);
    if (_iceBreakFxPool) PlayAtBodyPoints(*_iceBreakFxPool, _freezePoints);
}

void FreezModule::OnDisable() {
    // Ends a fade at once, so that the guest does not keep half-faded ice. A guest that is still
    // frozen has no fade running and keeps its look.
    if (_fade.IsRunning()) FinishVisualFadeImmediate();
}

void FreezModule::OnDestroy() {
    if (_skinModule) _skinModule->OnSkinSetup.Remove(this, &FreezModule::OnSkinSetuped);
    // A guest destroyed in the middle of a freeze still has its tick registered. After a finished
    // thaw this does nothing.
    RemoveUpdate();
    _freezeMaterial = {};
}

}  // namespace fernwick
