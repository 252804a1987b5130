/*
 * Runs two effects that share no state. Grabbing the pickup turns a render feature on at once, and
 * letting go turns it off after SwitchOffDelay, through UpdateXRayFeatureState and SetXRay.
 * Execute and Stop fade a global shader value up and down and start and stop a looping sound.
 * Awake has to run before OnEnable, which listens to the pickup found there.
 */
#include "game/weapons/wearables/UltraGlasses.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/pipeline/Rendering.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/Socketable.h"
#include "game/visuals/features/PipelineFeatureToggler.h"
#include "game/visuals/xray/XRayRenderObjectsPass.h"

namespace fernwick {
namespace {

const PropertyId GlassEffectId("GlassEffect");
const PropertyId GlassShineSpeedId("GlassShineSpeed");
constexpr std::string_view XRayFeature = "XRayRenderObjects";
/// Seconds that the x-ray view lasts once the glasses are let go.
constexpr float SwitchOffDelay = 0.3f;

}  // namespace

void UltraGlasses::Describe(Schema<UltraGlasses>& schema) {
    using Self = UltraGlasses;
    schema.Field("executeDuration", &Self::executeDuration)
        .Field("glassMaterial", &Self::glassMaterial)
        .Field("activeFx", &Self::activeFx)
        .Field("glassesHighlightSpeed", &Self::glassesHighlightSpeed)
        .Field("loopSound", &Self::loopSound);
}

void UltraGlasses::Inject(Container& services) { services.Fill(_audioManager); }

void UltraGlasses::Awake() {
    if (glassMaterial) {
        glassMaterialSK.emplace(glassMaterial);
        defaultZTest = glassMaterialSK->ZTest().Get();
    }
    pickup = GetComponent<Pickup>();
    socketable = GetComponent<Socketable>();
    if (activeFx) activeFx->Stop();
    Rendering::Globals().SetFloat(GlassEffectId, 0);
    Rendering::Globals().SetFloat(GlassShineSpeedId, glassesHighlightSpeed);
    // The pass lives with its system, which the guests' marks usually make first.
    XRayRenderSystem::Instance();
    // Matches isXRayFeatureEnabled, which starts out false; UpdateXRayFeatureState trusts that
    // flag and skips the switch when it already agrees.
    PipelineFeatureToggler::SetFeatureActive(XRayFeature, false);
}

void UltraGlasses::OnEnable() {
    if (!pickup) return;
    ListenWhileEnabled(pickup, &Pickup::OnGrabbed, &UltraGlasses::OnGrabbed);
    ListenWhileEnabled(pickup, &Pickup::OnUngrabbed, &UltraGlasses::OnUngrabbed);
}

void UltraGlasses::OnDestroy() {
    // Puts back the depth test read in Awake, as the material is an asset that can outlive the
    // glasses.
    if (glassMaterialSK && defaultZTest) glassMaterialSK->ZTest().Set(*defaultZTest);
}

// The flag and the feature change together here, and switching off also drops the poses that the
// pass holds.
void UltraGlasses::SetXRay(bool on) {
    isXRayFeatureEnabled = on;
    PipelineFeatureToggler::SetFeatureActive(XRayFeature, on);
    if (!on) XRayRenderSystem::Instance().Pass().LetGoOfPoses();
}

void UltraGlasses::UpdateXRayFeatureState(bool state) {
    // Any pending switch-off is dropped first. Let go and grabbed again 0.2 seconds later, the
    // glasses keep the view on without a flicker; let go twice, they count the delay from the
    // second time.
    disableRenderFeatureCor.Stop();
    if (state) {
        if (!isXRayFeatureEnabled) SetXRay(true);
        return;
    }
    if (!isXRayFeatureEnabled) return;
    disableRenderFeatureCor = StartRoutine(DisableAfterDelay());
}

Routine UltraGlasses::DisableAfterDelay() {
    co_await Seconds(SwitchOffDelay);
    // Asked again after the wait: a pickup that is held by then keeps the view on, while a missing
    // one lets it go off.
    if (!pickup || !pickup->CheckIsGrabbed()) SetXRay(false);
}

void UltraGlasses::Execute() {
    _fade = StartRoutine(FadeEffect(1));
    if (_isPlayingSound) return;
    _audioSource = _audioManager->PlaySound(loopSound, Owner());
    // A sound that failed to start leaves this false, so a later Execute can try again.
    _isPlayingSound = _audioSource != nullptr;
}

void UltraGlasses::Stop() {
    _fade.Stop();
    _fade = StartRoutine(FadeEffect(0));
    TryStopMoveSound();
}

void UltraGlasses::TryStopMoveSound() {
    if (!_isPlayingSound) return;
    if (_audioSource) _audioSource->Stop();
    _audioSource = nullptr;
    _isPlayingSound = false;
}

Routine UltraGlasses::FadeEffect(float to) {
    // Starting from the value reached keeps the lens from jumping when a fade is cut short, for
    // example by Stop at 0.6.
    const float from = effectProgress;
    for (float elapsed = 0; elapsed < executeDuration;) {
        elapsed += Time::DeltaTime();
        effectProgress = from + (to - from) * Clamp01(elapsed / Max(executeDuration, 1e-5f));
        Rendering::Globals().SetFloat(GlassEffectId, effectProgress);
        co_await NextFrame();
    }
    // The loop can be skipped altogether by a duration of 0, so the goal is written here as well.
    effectProgress = to;
    Rendering::Globals().SetFloat(GlassEffectId, effectProgress);
}

}  // namespace fernwick
