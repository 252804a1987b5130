/*
 * Plays a clink when a collider enters the trigger and feeds a drag voice with the object's speed
 * while something is inside. Both depend on UpdateStep, which counts down the pause between clinks
 * and drives the swish. UpdateRegistration keeps that step running only while the component is
 * enabled and awake, and is called at each change of either condition.
 */
#include "game/club/audio/TriggerInteractAudio.h"

#include "game/core/speed/Speedometer.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
void TriggerInteractAudio::Describe(Schema<TriggerInteractAudio>& schema) {
    using Self = TriggerInteractAudio;
    schema.Field("collisionSound", &Self::collisionSound)
        .Field("dragSound", &Self::dragSound)
        .Field("dragSoundPitchMin", &Self::dragSoundPitchMin)
        .Field("dragSoundPitchMax", &Self::dragSoundPitchMax)
        .Field("dragSoundVolumeMin", &Self::dragSoundVolumeMin)
        .Field("dragSoundVolumeMax", &Self::dragSoundVolumeMax)
        .Field("collisionSoundDelay", &Self::collisionSoundDelay);
}

void TriggerInteractAudio::Inject(Container& services) { services.Fill(_audioManager, _persistentUpdateService); }

void TriggerInteractAudio::Awake() { speedometer = Owner().GetOrAddComponent<Speedometer>(); }

void TriggerInteractAudio::OnTriggerEnter(Collider&) {
    // Recorded before the early return, so that an entry which makes no clink, because of the
    // pause or a disabled component, still lets the swish follow.
    isCollidingWithSomething = true;
    if (!IsActiveAndEnabled() || currentCollisionSoundDelay > 0) return;
    currentCollisionSoundDelay = collisionSoundDelay;
    if (collisionSound) _audioManager->PlaySound(collisionSound, Owner().Position());
}

void TriggerInteractAudio::OnTriggerExit(Collider&) { isCollidingWithSomething = false; }

void TriggerInteractAudio::OnActivateObject() {
    _asleep = false;
    UpdateRegistration();
}

void TriggerInteractAudio::OnDeactivateObject() {
    _asleep = true;
    UpdateRegistration();
}

void TriggerInteractAudio::OnDisable() {
    // Forgotten only when the object itself is off. If just the component is disabled, whatever is
    // inside may still be there when it is enabled again.
    if (!Owner().IsActive()) isCollidingWithSomething = false;
    UpdateRegistration();
}

// The swish stops with the updates: asleep or disabled, nothing would stop it.
void TriggerInteractAudio::UpdateRegistration() {
    if (IsActiveAndEnabled() && !_asleep) {
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular,
                                                 {this, &TriggerInteractAudio::UpdateStep}, _updateHandle, true);
        return;
    }
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    TryStopMoveSound();
}

void TriggerInteractAudio::TryStopMoveSound() { _dragVoice.Stop(); }

void TriggerInteractAudio::UpdateStep(float deltaTime) {
    // Never drops below zero. With the default pause of 0.1 and frames of 0.016 seconds, the next
    // clink is possible after seven frames.
    currentCollisionSoundDelay = Max(currentCollisionSoundDelay - deltaTime, 0.f);
    // With nothing inside, the speed passed on is 0 however fast the object swings.
    const float speed = isCollidingWithSomething && speedometer ? speedometer->WorldLinearSpeed() : 0;
    _dragVoice.Follow(*_audioManager, Owner(), dragSound,
                      {dragSoundPitchMin, dragSoundPitchMax, dragSoundVolumeMin, dragSoundVolumeMax}, speed);
}

}  // namespace fernwick
