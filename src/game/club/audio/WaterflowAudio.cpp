/*
 * Keeps a looping water sound in step with a valve: each update starts it, sets its volume or
 * stops it according to how far the valve is open. Updates run only between activation and
 * deactivation of the object.
 */
#include "game/club/audio/WaterflowAudio.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/painting/water/WaterFlow.h"

namespace fernwick {

namespace {
// Quieter than this, a stream is only dripping.
constexpr float SilentValve = 0.03f;
}  // namespace

void WaterflowAudio::Describe(Schema<WaterflowAudio>& schema) {
    schema.Required("loopSound", &WaterflowAudio::_loopSound).Required("waterFlow", &WaterflowAudio::_waterFlow);
}

void WaterflowAudio::Inject(Container& services) { services.Fill(_audioManager, _updates); }

void WaterflowAudio::OnActivateObject() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &WaterflowAudio::UpdateStep}, _updateHandle, true);
}

void WaterflowAudio::OnDeactivateObject() { _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle); }

void WaterflowAudio::UpdateStep(float) {
    // At exactly 0.03 the stream is still silent.
    if (_waterFlow->valve <= SilentValve) return TryStopMoveSound();
    TryToPlaySound();
    if (_audioSource) _audioSource->SetVolume(_waterFlow->valve);
}

void WaterflowAudio::TryToPlaySound() {
    if (_isPlayingSound) return;
    _audioSource = _audioManager->PlaySound(_loopSound, Owner());
    // If no voice was handed out, the flag stays false and the next update tries again.
    _isPlayingSound = static_cast<bool>(_audioSource);
}

void WaterflowAudio::TryStopMoveSound() {
    if (!_isPlayingSound) return;
    if (_audioSource) _audioSource->Stop();
    _audioSource = nullptr;
    _isPlayingSound = false;
}

}  // namespace fernwick
