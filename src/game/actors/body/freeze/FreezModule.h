#pragma once

#include "engine/render/material/Material.h"
#include "game/actors/body/fx/BodyFxPoint.h"
#include "game/actors/framework/ActorModule.h"
#include "game/actors/framework/IFreezable.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/player/damage/HitParam.h"

namespace engine {
class SkinnedMeshRenderer;
}  // namespace engine

namespace fernwick {

class ActorSkinModule;
class AnimatorModule;
class BodyReferencesModule;
class EyesModule;
class HeadIKModule;
class IAudioService;
class IPersonalityReaction;
class LocomotionAnimatorModule;
class ObjectPooler;
class ParticlesPool;
class PersistentUpdateService;
class RagdollModule;
class StateMachineModule;
class VoicelineModule;

/// Where ice breaks off a body, and how big the burst is there.
/// Where ice bursts off a frozen body.
using FreezePoint = BodyFxPoint;

/// Turns a guest to ice under the freeze ray. While the ray stays on it the frost creeps over its body and it slows
/// to a halt; fully frozen it stands locked and silent, and after five seconds it thaws, or at once shatters when
/// anything else hits it; either way it falls down after. Let go early, the frost fades again.
class FreezModule final : public ActorModule, public IFreezable {
public:
    static void Describe(Schema<FreezModule>& schema);

    void Bind(Container& services) override;
    void InitializeModule() override;

    /// One moment of the ray on the body.
    void Freeze() override;
    void OnHit(const HitParam& hitParam);

    void Unfreeze();
    void FullFreeze();
    void StartFreezing();
    void StartVisualFade();
    void StopVisualFade();
    void FinishVisualFadeImmediate();
    void ActivateFX();
    void CreateUpdate();
    void RemoveUpdate();

    float FrozenProgress() const { return _frozenProgress; }
    bool IsFullyFreezed() const { return _isFullyFreezed; }
    Asset<Material> FreezeMaterial() const { return _freezeMaterial; }

private:
    void Inject(Container& services) override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSkinSetuped();
    void BuildMaterialInstance();
    void Tick(float deltaTime);
    void SetProgress(float progress);
    void KnockOutIfAllowed();
    Routine StopFreezingSoon();
    Routine ThawLater();
    Routine FadeFrost(float start);

    Asset<Material> _freezeMaterialReference;
    float _freezeSpeed = 1;                    ///< Progress a second under the ray.
    float _unfreezeSpeed = 1;                  ///< And lost a second without it.
    float _unfreezeVisualFadeDuration = 0.4f;  ///< Seconds of the frost melting off.
    float _maxFreezeProgress = 0.8f;           ///< How much frost a fully frozen body shows.
    std::vector<FreezePoint> _freezePoints;
    Asset<Sound> _fullFreezeSound;

    Ref<ActorSkinModule> _skinModule;
    Ref<IPersonalityReaction> _personalityReactionModule;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<RagdollModule> _ragdollModule;
    Ref<StateMachineModule> _stateMachineModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<ObjectPooler> _objectPooler;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<IAudioService> _audioManager;
    Ref<EyesModule> _eyesModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<VoicelineModule> _voicelineModule;

    BodyLook _look;
    std::vector<Ref<SkinnedMeshRenderer>> _bodyRenderers;
    Asset<Material> _freezeMaterial;
    Ref<ParticlesPool> _iceBreakFxPool;
    UpdateHandle _updateHandle{this};
    RoutineHandle _stopFreezing;
    RoutineHandle _thaw;
    RoutineHandle _fade;
    bool _isFreezeStarted = false;
    bool _isFreezing = false;
    float _frozenProgress = 0;
    bool _isFullyFreezed = false;
    bool _isUpdateRegistered = false;
    bool _freezeMatReady = false;
    bool _skinSetupDone = false;
};

}  // namespace fernwick
