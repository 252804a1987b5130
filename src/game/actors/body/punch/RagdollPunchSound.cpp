/*
 * Plays one sound at the point of a reported hit and sets its volume by where the impulse lies
 * between the hit's own trigger and a configured maximum. Hits are heard only while the component
 * is enabled.
 */
#include "game/actors/body/punch/RagdollPunchSound.h"

#include "game/actors/body/hits/HitTrackingModule.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/sound/Sound.h"

namespace fernwick {

void RagdollPunchSound::Describe(Schema<RagdollPunchSound>& schema) {
    schema.Field("sound", &RagdollPunchSound::_sound).Field("maxImpulse", &RagdollPunchSound::_maxImpulse);
}

void RagdollPunchSound::Inject(Container& services) {
    services.Fill(_audioManager);
    _hitTrackingModule = services.TryResolve<HitTrackingModule>();
}

void RagdollPunchSound::OnEnable() {
    if (_hitTrackingModule) {
        ListenWhileEnabled(_hitTrackingModule, &HitTrackingModule::OnHitFeedback, &RagdollPunchSound::OnHitFeedback);
    }
}

float RagdollPunchSound::VolumeOf(const HitParam& hit, float maxImpulse) {
    const float impulse = Length(hit.impulse);
    // Where the trigger is the largest impulse too, a blow is either heard in full or not at all.
    if (maxImpulse <= hit.impulseTrigger) return impulse >= hit.impulseTrigger ? 1.0f : 0.0f;
    // With a trigger of 2 and a maximum of 10, an impulse of 6 gives (6 - 2) / (10 - 2) = 0.5. The
    // branch above keeps the divisor positive.
    return Clamp01((impulse - hit.impulseTrigger) / (maxImpulse - hit.impulseTrigger));
}

void RagdollPunchSound::OnHitFeedback(const HitParam& hitParams) {
    if (!_sound) return;
    if (const PlayingSound sound = _audioManager->PlaySound(_sound, hitParams.point))
        sound->SetVolume(VolumeOf(hitParams, _maxImpulse));
}

}  // namespace fernwick
