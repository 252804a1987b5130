#pragma once

#include <optional>

#include "engine/render/material/RenderState.h"
#include "engine/scene/routines/Routine.h"
#include "game/core/Game.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"
#include "game/visuals/toon/QvToonMaterial.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class GripBase;
enum class HandType;
class IAudioService;
class Pickup;
class Socketable;

/// X-ray glasses. In the hand they show the guests through the walls; let go, the view clears a moment later,
/// unless they are taken up again first. Their lens effect fades in and out with a hum, but nothing wears them yet.
class UltraGlasses final : public Component {
public:
    static void Describe(Schema<UltraGlasses>& schema);

    void Execute();
    void Stop();
    void TryStopMoveSound();
    void UpdateXRayFeatureState(bool state);

    bool IsSwitchingOff() const { return disableRenderFeatureCor.IsRunning(); }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnGrabbed(GripBase&, HandType) { UpdateXRayFeatureState(true); }
    void OnUngrabbed(GripBase&) { UpdateXRayFeatureState(false); }
    void SetXRay(bool on);
    Routine DisableAfterDelay();
    Routine FadeEffect(float to);

    float executeDuration = 0.5f;  ///< Seconds of a full fade.
    Asset<Material> glassMaterial;
    Ref<engine::ParticleSystem> activeFx;
    float glassesHighlightSpeed = 2;
    Asset<Sound> loopSound;

    Ref<IAudioService> _audioManager;
    std::optional<engine::CompareFunction> defaultZTest;
    std::optional<QvToonMaterial> glassMaterialSK;
    Ref<Pickup> pickup;
    Ref<Socketable> socketable;
    float effectProgress = 0;
    PlayingSound _audioSource;
    bool _isPlayingSound = false;
    bool isXRayFeatureEnabled = false;
    RoutineHandle disableRenderFeatureCor;
    RoutineHandle _fade;
};

}  // namespace fernwick
