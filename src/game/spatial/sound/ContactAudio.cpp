/*
 * Follows a body's contacts and speed to drive its scraping sound and to hold back knocks that
 * come too close together. Collision callbacks set the contact flag and pass a permitted knock to
 * the subclass, while a registered update counts the delay down and feeds the scrape. That update
 * runs while the component is enabled and awake, and UpdateRegistration is called at each change
 * of either.
 */
#include "game/spatial/sound/ContactAudio.h"

#include "game/core/speed/Speedometer.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
void ContactAudio::Describe(Schema<ContactAudio>& schema) {
    schema.Field("dragSound", &ContactAudio::_dragSound)
        .Field("dragSoundPitchMin", &ContactAudio::_dragSoundPitchMin)
        .Field("dragSoundPitchMax", &ContactAudio::_dragSoundPitchMax)
        .Field("dragSoundVolumeMin", &ContactAudio::_dragSoundVolumeMin)
        .Field("dragSoundVolumeMax", &ContactAudio::_dragSoundVolumeMax)
        .Field("collisionSoundDelay", &ContactAudio::_collisionSoundDelay);
}

void ContactAudio::TryStopMoveSound() { _dragVoice.Stop(); }

void ContactAudio::OnActivateObject() {
    _asleep = false;
    UpdateRegistration();
}

void ContactAudio::OnDeactivateObject() {
    _asleep = true;
    UpdateRegistration();
}

PlayingSound ContactAudio::PlayOnce(const Asset<Sound>& sound) const {
    return _audioManager->PlaySound(sound, Owner().Position());
}

// One frame in six has no physics step, and a body reads as standing still in it. Taken at its word, that would
// swallow knocks and make every scrape stutter.
ContactAudio::Speeds ContactAudio::CurrentSpeeds() const {
    const Speeds speeds = MeasureSpeeds();
    // A linear speed of zero falls back on the last update's reading, and the angular speed takes
    // the larger of the two.
    return speeds.linear > 0 ? speeds : Speeds{_previousSpeeds.linear, Max(speeds.angular, _previousSpeeds.angular)};
}

ContactAudio::Speeds ContactAudio::MeasureSpeeds() const {
    return _speedometer ? Speeds{_speedometer->WorldLinearSpeed(), _speedometer->WorldAngularSpeed()} : Speeds{};
}

void ContactAudio::Inject(Container& services) { services.Fill(_audioManager, _persistentUpdateService); }

void ContactAudio::Awake() { _speedometer = Owner().GetOrAddComponent<Speedometer>(); }

void ContactAudio::OnDisable() {
    // An inactive object is not told of the contacts that it loses, and would come back scraping through the air.
    if (!Owner().IsActive()) _isCollidingWithSomething = false;
    UpdateRegistration();
}

void ContactAudio::OnCollisionEnter(const Collision& collision) {
    // The flag is set even when the knock is held back, since the scrape depends on it.
    _isCollidingWithSomething = true;
    if (CanKnock()) Knock(collision);
}

void ContactAudio::UpdateRegistration() {
    if (IsActiveAndEnabled() && !_asleep) {
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &ContactAudio::UpdateStep},
                                                 _updateHandle, true);
    } else {
        if (_persistentUpdateService)
            _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
        // With the update gone nothing would bring the scrape to an end, so it is stopped here.
        TryStopMoveSound();
    }
}

void ContactAudio::UpdateStep(float deltaTime) {
    _currentCollisionSoundDelay = Max(_currentCollisionSoundDelay - deltaTime, 0);
    const float speed = _isCollidingWithSomething ? CurrentSpeeds().linear : 0;
    // Stored after CurrentSpeeds has used the older reading, or a zero would become its own
    // fallback. The raw measurement is kept, so a second zero in a row does read as standing
    // still.
    _previousSpeeds = MeasureSpeeds();
    _dragVoice.Follow(*_audioManager, Owner(), _dragSound,
                      {_dragSoundPitchMin, _dragSoundPitchMax, _dragSoundVolumeMin, _dragSoundVolumeMax}, speed);
}

}  // namespace fernwick
