#pragma once

#include "engine/physics/Collision.h"
#include "game/core/sound/DragVoice.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

class PersistentUpdateService;
class Speedometer;

/// What the voices of physical objects share: a scrape while the object slides, and a pause between knocks.
/// It is silent while it sleeps or is disabled. It gives its object a `Speedometer` if that has none.
class ContactAudio : public Component, public ICollisionListener, public IActivationHandler {
public:
    static void Describe(Schema<ContactAudio>& schema);

    bool HaveDragSound() const { return _dragSound != nullptr; }
    void TryStopMoveSound();

    void OnActivateObject() override;
    void OnDeactivateObject() override;

protected:
    struct Speeds {
        float linear = 0;
        float angular = 0;
    };

    /// A contact has begun, and the last knock is long enough ago.
    virtual void Knock(const Collision& collision) = 0;

    bool CanKnock() const { return IsActiveAndEnabled() && _currentCollisionSoundDelay <= 0; }
    void RestartDelay() { _currentCollisionSoundDelay = _collisionSoundDelay; }
    PlayingSound PlayOnce(const Asset<Sound>& sound) const;
    Speeds CurrentSpeeds() const;

    /// Newton seconds above which a knock is a hard one.
    static constexpr float HardImpulse = 1;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override { UpdateRegistration(); }
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision&) override { _isCollidingWithSomething = false; }

    Speeds MeasureSpeeds() const;
    void UpdateRegistration();
    void UpdateStep(float deltaTime);

    Asset<Sound> _dragSound;
    float _dragSoundPitchMin = 0.7f;  ///< Barely moving.
    float _dragSoundPitchMax = 1.3f;  ///< From 1 m/s on.
    float _dragSoundVolumeMin = 0.5f;
    float _dragSoundVolumeMax = 1;
    float _collisionSoundDelay = 0.1f;  ///< Least seconds between two knocks.

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<Speedometer> _speedometer;
    UpdateHandle _updateHandle{this};
    Speeds _previousSpeeds;
    DragVoice _dragVoice;
    float _currentCollisionSoundDelay = 0;
    bool _isCollidingWithSomething = false;
    bool _asleep = false;
};

}  // namespace fernwick
