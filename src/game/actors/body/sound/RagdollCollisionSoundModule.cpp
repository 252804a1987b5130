/*
 * Turns the contacts of the listed bones into fall sounds. All the receivers feed one handler,
 * which drops a contact that fails any of its checks, and the time of the last sound is shared by
 * all bones, so several landing together within the minimum time make one thud.
 */
#include "game/actors/body/sound/RagdollCollisionSoundModule.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Time.h"
#include "game/actors/body/hits/HitReciever.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/sound/Sound.h"

namespace fernwick {

void RagdollCollisionSoundModule::Describe(Schema<RagdollCollisionSoundModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("hits", &RagdollCollisionSoundModule::_hits)
        .Field("minTimeBetweenSounds", &RagdollCollisionSoundModule::_minTimeBetweenSounds)
        .Field("soundDetectThreshold", &RagdollCollisionSoundModule::_soundDetectThreshold)
        .Field("soundVolumeMultiplier", &RagdollCollisionSoundModule::_soundVolumeMultiplier)
        .Field("fallSound", &RagdollCollisionSoundModule::_fallSound)
        .Field("soundMask", &RagdollCollisionSoundModule::_soundMask);
}

void RagdollCollisionSoundModule::Inject(Container& services) { services.Fill(_audioManager); }

void RagdollCollisionSoundModule::OnEnable() {
    for (const Ref<HitReciever>& hit : _hits) {
        if (hit) ListenWhileEnabled(hit, &HitReciever::OnCollide, &RagdollCollisionSoundModule::OnCollide);
    }
}

void RagdollCollisionSoundModule::OnCollide(const Collision& collision) {
    // A guest without a sound of its own falls silently.
    if (!_fallSound || collision.pointCount == 0) return;
    if (!(_soundMask & LayerMask::Of(collision.OtherObject().Layer())).bits) return;
    const float now = Time::Now();
    // The last time starts at the lowest float, so the first blow is never held back.
    if (now - _lastTimePlayed < _minTimeBetweenSounds) return;
    const float impulse = Length(collision.impulse);
    if (impulse < _soundDetectThreshold) return;
    // Stamped only once the blow has proved hard enough, so a faint touch does not silence a hard
    // knock right behind it.
    _lastTimePlayed = now;
    // With a multiplier of 0.1, a blow of 4 newton seconds plays at 0.4, and anything from 10 up
    // at full volume.
    if (const PlayingSound sound = _audioManager->PlaySound(_fallSound, collision.points[0].point))
        sound->SetVolume(Clamp01(impulse * _soundVolumeMultiplier));
}

}  // namespace fernwick
