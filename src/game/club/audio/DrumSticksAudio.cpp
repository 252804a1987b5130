/*
 * Plays a hard or soft knock when the stick hits something other than a drum, with a short mute
 * after each contact. OnCollisionEnter starts the mute and registers CountDown, which runs it down
 * frame by frame and then unregisters itself, so nothing is updated between knocks.
 */
#include "game/club/audio/DrumSticksAudio.h"

#include "game/club/drums/Drum.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
namespace {

constexpr float HardBlow = 1;  ///< Newton seconds.

}  // namespace

void DrumSticksAudio::Describe(Schema<DrumSticksAudio>& schema) {
    using Self = DrumSticksAudio;
    schema.Field("defaultHardCollisionSound", &Self::_defaultHardCollisionSound)
        .Field("defaultSoftCollisionSound", &Self::_defaultSoftCollisionSound)
        .Field("collisionSoundDelay", &Self::_collisionSoundDelay);
}

void DrumSticksAudio::Inject(Container& services) { services.Fill(_audioManager, _persistentUpdateService); }

void DrumSticksAudio::OnDisable() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    // With the countdown removed, a leftover delay would never run out, and the stick would stay
    // mute once enabled again.
    _currentCollisionSoundDelay = 0;
}

void DrumSticksAudio::OnCollisionEnter(const Collision& collision) {
    if (!IsEnabled() || _currentCollisionSoundDelay > 0) return;
    // Set before the drum check, so a touch on a drum also mutes the knocks that follow within the
    // delay.
    _currentCollisionSoundDelay = _collisionSoundDelay;
    // The delay runs out with the frames, so that the next knock after it sounds again.
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &DrumSticksAudio::CountDown},
                                             _updateHandle, true);
    if (collision.OtherObject().GetComponentInParent<Drum>()) return;
    // An impulse of 1.5 sounds hard; exactly 1 is still soft.
    const Asset<Sound>& sound =
        Length(collision.impulse) > HardBlow ? _defaultHardCollisionSound : _defaultSoftCollisionSound;
    if (sound) _audioManager->PlaySound(sound, Owner().Position());
}

void DrumSticksAudio::CountDown(float deltaTime) {
    _currentCollisionSoundDelay = Max(_currentCollisionSoundDelay - deltaTime, 0);
    if (_currentCollisionSoundDelay <= 0) {
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    }
}

}  // namespace fernwick
