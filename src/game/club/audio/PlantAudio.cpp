#include "game/club/audio/PlantAudio.h"

#include "game/core/speed/Speedometer.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
namespace {

constexpr float StillBelow = 5;          ///< Degrees a second: a sway that makes no sound.
constexpr float VolumePerSpeed = 0.01f;  ///< Of the range, for each degree a second.

}  // namespace

void PlantAudio::Describe(Schema<PlantAudio>& schema) {
    schema.Required("dragSound", &PlantAudio::dragSound)
        .Field("dragSoundVolumeMin", &PlantAudio::dragSoundVolumeMin)
        .Field("dragSoundVolumeMax", &PlantAudio::dragSoundVolumeMax);
}

void PlantAudio::Inject(Container& services) { services.Fill(_audioManager, _persistentUpdateService); }

void PlantAudio::Awake() {
    _speedometers = GetComponentsInChildren<Speedometer>(Inactive::Include);
    if (_speedometers.empty()) {
        Log::Error("{}: PlantAudio: no Speedometer on the plant's leaves, so it never rustles", Owner().Path());
    }
}

void PlantAudio::Start() { Register(); }

void PlantAudio::Register() {
    if (_isUpdateRegistered || _speedometers.empty()) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &PlantAudio::UpdateStep},
                                             _updateHandle, true);
    _isUpdateRegistered = true;
}

void PlantAudio::OnActivateObject() { Register(); }

// Asleep, the leaves are still: a rustle left playing would go on until they woke.
void PlantAudio::OnDeactivateObject() {
    TryStopMoveSound();
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _isUpdateRegistered = false;
}

void PlantAudio::OnDisable() { TryStopMoveSound(); }

float PlantAudio::MaxDragSpeed() const {
    float fastest = 0;
    for (const Ref<Speedometer>& leaf : _speedometers) {
        if (leaf) fastest = Max(fastest, leaf->WorldAngularSpeed());
    }
    return fastest;
}

void PlantAudio::TryStopMoveSound() {
    if (_dragSource) std::exchange(_dragSource, nullptr)->Stop();
    _isPlayingDragSound = false;
}

// The rustle starts once and then only follows the sway, rather than starting over at every step.
void PlantAudio::UpdateStep(float) {
    if (!IsActiveAndEnabled()) return;
    const float speed = MaxDragSpeed();
    if (speed <= StillBelow) return TryStopMoveSound();
    if (!_isPlayingDragSound) {
        _dragSource = _audioManager->PlaySound(dragSound, Owner());
        if (!_dragSource) return;
        _isPlayingDragSound = true;
        Log::Info("new leaves sound! {}", speed);
    }
    _dragSource->SetVolume(dragSoundVolumeMin +
                           Clamp01(VolumePerSpeed * speed) * (dragSoundVolumeMax - dragSoundVolumeMin));
}

}  // namespace fernwick
