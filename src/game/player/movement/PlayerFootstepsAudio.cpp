/*
 * Keeps one footstep sound looping on the player and matches it to the ground speed in each
 * update. Standing still, leaving the ground, a pause and being disabled all end it through
 * StopLoop.
 */
#include "game/player/movement/PlayerFootstepsAudio.h"

#include "engine/physics/CharacterController.h"

namespace fernwick {

void PlayerFootstepsAudio::Describe(Schema<PlayerFootstepsAudio>& schema) {
    schema.Required("characterController", &PlayerFootstepsAudio::_characterController)
        .Required("footstepsSound", &PlayerFootstepsAudio::_footstepsSound)
        .Field("minMoveSpeed", &PlayerFootstepsAudio::_minMoveSpeed)
        .Field("maxSpeedReference", &PlayerFootstepsAudio::_maxSpeedReference)
        .Field("minPitch", &PlayerFootstepsAudio::_minPitch)
        .Field("maxPitch", &PlayerFootstepsAudio::_maxPitch)
        .Field("minVolume", &PlayerFootstepsAudio::_minVolume)
        .Field("maxVolume", &PlayerFootstepsAudio::_maxVolume);
}

void PlayerFootstepsAudio::StopLoop() {
    // The field is emptied as the sound is taken out, so calling this again without a loop does
    // nothing.
    if (const PlayingSound loop = std::exchange(_loop, nullptr)) loop->Stop();
}

void PlayerFootstepsAudio::Update() {
    // Vertical speed is left out, so that only movement across the floor counts.
    const float speed = Length(Flat(_characterController->Velocity()));
    // In a pause the controller keeps its last velocity.
    const bool paused = Time::Scale() == 0.0f;
    if (paused || !_characterController->IsGrounded() || speed < _minMoveSpeed) return StopLoop();

    if (!_loop || !_loop->IsPlaying()) _loop = _audioManager->PlaySound(_footstepsSound, Owner());
    if (!_loop) return;
    // With the defaults, 1.5 metres per second is half of the reference 3, which gives pitch 1.0
    // and volume 0.7.
    _loop->SetPitch(Lerp(_minPitch, _maxPitch, speed / _maxSpeedReference));
    _loop->SetVolume(Lerp(_minVolume, _maxVolume, speed / _maxSpeedReference));
}

}  // namespace fernwick
