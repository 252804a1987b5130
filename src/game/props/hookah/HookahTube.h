#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class Material;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class HookahDetectArea;
class IAudioService;
class PersistentUpdateService;

/// The mouthpiece of a hookah, or a vape. It draws a puff while it is at a smoker's mouth and its trigger is held,
/// and when it leaves the mouth the smoker breathes out: a single cloud after a short puff, a double one after a long.
class HookahTube final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<HookahTube>& schema);

    Event<> OnStartPuff;
    /// Also when it leaves a mouth without having been drawn on.
    Event<> OnEndPuff;

    bool IsVape() const { return _isVape; }
    bool IsPuffing() const { return _isPuffStarted; }
    void OnPressed() { _isTriggerPressed = true; }
    void OnUnpressed() { _isTriggerPressed = false; }

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentInArea(DistanceCheckArea& area);
    void OnAgentLeaveArea(DistanceCheckArea& area);
    void UpdateStep(float deltaTime);
    void StartPuff();
    void EndPuff();
    void SetSuction(bool on);
    void StopPuffSound();
    void PuffFx(float puffTime, const HookahDetectArea& area);

    Vec2i _minMaxParticlesCycle{1, 4};   ///< Burst cycles breathed out after the shortest and the longest puff.
    float _maxPuffTimeForParticles = 1;  ///< Seconds of puff for the most; from half of it the cloud is double.
    Ref<MeshRenderer> _windRenderer;     ///< The suction, drawn on the mouthpiece while a puff is drawn.
    Ref<ParticleSystem> _suckCenterFx;
    bool _puffByTrigger = true;  ///< Puffs wait for the trigger; otherwise it is held from the start.
    Asset<Sound> _puffSound;
    bool _isVape = false;
    Asset<Sound> _breathOutQuickSound;
    Asset<Sound> _breathOutLongSound;

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;

    Asset<Material> _windMaterial;
    Tween _windTweener;
    float _windOpacity = 0;
    Ref<DistanceCheckAgent> _agent;
    bool _isInArea = false;
    float _puffTime = 0;
    bool _isTriggerPressed = true;
    bool _isPuffStarted = false;
    PlayingSound _puffAudioSource;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
