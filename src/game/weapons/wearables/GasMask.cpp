/*
 * Fades a global gradient multiplier between 1 and executeMultiplier while a sound loops. Execute
 * and Stop each start a Fade routine, which passes its progress frame by frame to ApplyStep; that
 * keeps it in executeStep, where the next fade sets out. Start records a vector of the renderers'
 * materials and OnDestroy writes it back, so that the shared assets keep their values after the
 * mask is gone.
 */
#include "game/weapons/wearables/GasMask.h"

#include "engine/render/pipeline/Rendering.h"
#include "engine/render/renderers/Renderer.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/Socketable.h"

namespace fernwick {
namespace {

const PropertyId HighGradientSettingsId("_HighGradientSettings");
const PropertyId HightGradientMultiplierId("HightGradientMultiplier");

}  // namespace

void GasMask::Describe(Schema<GasMask>& schema) {
    using Self = GasMask;
    schema.Field("executeRenderers", &Self::executeRenderers)
        .Field("executeDuration", &Self::executeDuration)
        .Field("executeMultiplier", &Self::executeMultiplier)
        .Field("glassMaterial", &Self::glassMaterial)
        .Field("loopSound", &Self::loopSound);
}

void GasMask::Inject(Container& services) { services.Fill(_audioManager); }

void GasMask::Awake() {
    if (glassMaterial) {
        glassMaterialSK.emplace(glassMaterial);
        defaultZTest = glassMaterialSK->ZTest().Get();
    }
    pickup = GetComponent<Pickup>();
    socketable = GetComponent<Socketable>();
}

void GasMask::Start() {
    for (const Ref<Renderer>& renderer : executeRenderers) {
        if (!renderer) continue;
        for (const Asset<Material>& material : renderer->SharedMaterials())
            if (material) executeMaterialMap.emplace_back(material, material->GetVector(HighGradientSettingsId));
    }
}

void GasMask::OnDestroy() {
    for (const auto& [material, settings] : executeMaterialMap)
        if (material) material->SetVector(HighGradientSettingsId, settings);
    // Without a glass material Awake leaves both empty, and nothing is put back.
    if (glassMaterialSK && defaultZTest) glassMaterialSK->ZTest().Set(*defaultZTest);
}

void GasMask::ApplyStep(float step) {
    executeStep = step;
    // With a multiplier of 0.3, step 0 gives 1, step 0.5 gives 1 + 0.5 * -0.7 = 0.65, and step 1
    // gives 0.3.
    Rendering::Globals().SetFloat(HightGradientMultiplierId, 1 + Clamp01(step) * (executeMultiplier - 1));
}

void GasMask::Execute() {
    executeTweener.Stop();
    executeTweener = StartRoutine(Fade(1));
    if (_isPlayingSound) return;
    _audioSource = _audioManager->PlaySound(loopSound, Owner());
    // Stays false when no sound came back, so the next Execute tries again.
    _isPlayingSound = _audioSource != nullptr;
}

void GasMask::Stop() {
    executeTweener.Stop();
    executeTweener = StartRoutine(Fade(0));
    TryStopMoveSound();
}

void GasMask::TryStopMoveSound() {
    if (!_isPlayingSound) return;
    if (_audioSource) _audioSource->Stop();
    _audioSource = nullptr;
    _isPlayingSound = false;
}

// A fade that cuts another short still takes the whole executeDuration: from 0.4 down to 0, it
// stands at 0.2 halfway.
Routine GasMask::Fade(float to) {
    const float from = executeStep;
    for (float elapsed = 0; elapsed < executeDuration;) {
        elapsed += Time::DeltaTime();
        ApplyStep(from + (to - from) * Clamp01(elapsed / Max(executeDuration, 1e-5f)));
        co_await NextFrame();
    }
    // Lands exactly on the goal, and is the only step taken when executeDuration is 0.
    ApplyStep(to);
}

}  // namespace fernwick
