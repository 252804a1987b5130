/*
 * Holds two separate sound components. The first plays its sound at the item's position when Hit
 * is pressed, provided that the item is in the hand. The second is driven from outside through
 * OnMove, which turns speed into the pitch and volume of a looping source and stops it when the
 * speed falls away.
 */
#include "game/club/audio/InputTriggerPressAudio.h"

#include "game/grab/pickups/Pickup.h"
#include "game/player/input/IPlayerInputFacade.h"

namespace fernwick {
namespace {

constexpr float Moving = 0.01f;       ///< Metres a second below which the feet are still.
constexpr float FullPaceAt = 0.032f;  ///< Metres a second at which pitch and volume top out.

}  // namespace

void InputTriggerPressAudio::Describe(Schema<InputTriggerPressAudio>& schema) {
    schema.Required("sound", &InputTriggerPressAudio::sound);
}

void InputTriggerPressAudio::Inject(Container& services) { services.Fill(_audioManager, _playerInput); }

// May find nothing; the trigger handlers then do nothing, since they need a pickup that is held.
void InputTriggerPressAudio::Awake() { pickup = GetComponent<Pickup>(); }

void InputTriggerPressAudio::OnEnable() {
    ListenWhileEnabled(_playerInput, &IPlayerInputFacade::HitPressed, &InputTriggerPressAudio::OnTriggeredRight);
}

void InputTriggerPressAudio::OnTriggeredRight() {
    if (pickup && pickup->CheckIsGrabbed()) PlaySound();
}

void InputTriggerPressAudio::OnTriggeredLeft() {
    if (pickup && pickup->CheckIsGrabbed()) PlaySound();
}

void InputTriggerPressAudio::PlaySound() { _audioManager->PlaySound(sound, Owner().Position()); }

void FootStepsAudio::Describe(Schema<FootStepsAudio>& schema) {
    using Self = FootStepsAudio;
    schema.Field("audioSource", &Self::_audioSource)
        .Field("moveSoundPitchMin", &Self::moveSoundPitchMin)
        .Field("moveSoundPitchMax", &Self::moveSoundPitchMax)
        .Field("moveSoundVolumeMin", &Self::moveSoundVolumeMin)
        .Field("moveSoundVolumeMax", &Self::moveSoundVolumeMax);
}

void FootStepsAudio::OnMove(Vec3 velocity) {
    const float speed = Length(velocity);
    // A speed of exactly 0.01 still counts as standing.
    if (speed <= Moving) return TryStopMoveSound();
    TryToPlaySound();
    // Still false here only when there is no audio source, so this also guards the calls below.
    if (!_isPlayingSound) return;
    // At 0.016 m/s the pace is 0.5, which with the default ranges gives pitch 1.0 and volume 0.75.
    // Faster than 0.032 the pace stays at 1, so neither value leaves its range.
    const float pace = Min(speed / FullPaceAt, 1.f);
    _audioSource->SetPitch(moveSoundPitchMin + pace * (moveSoundPitchMax - moveSoundPitchMin));
    _audioSource->SetVolume(moveSoundVolumeMin + pace * (moveSoundVolumeMax - moveSoundVolumeMin));
}

// It only loops the source; starting its clip is left to whoever gave it one.
void FootStepsAudio::TryToPlaySound() {
    if (_isPlayingSound || !_audioSource) return;
    _audioSource->Settings().loop = true;
    _isPlayingSound = true;
}

void FootStepsAudio::TryStopMoveSound() {
    if (!_isPlayingSound) return;
    if (_audioSource) {
        _audioSource->SetClip(nullptr);
        _audioSource->Stop();
    }
    _isPlayingSound = false;
}

}  // namespace fernwick
