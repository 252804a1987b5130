#pragma once

#include "engine/physics/Collision.h"
#include "game/core/sound/DragVoice.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

class PersistentUpdateService;
class Speedometer;

/// The voice of something that things pass through, such as a bead curtain: a clink as each comes in, at most one in
/// each pause, and a swish while it swings with something inside it. Asleep or disabled it is silent.
class TriggerInteractAudio final : public Component, public ITriggerListener, public IActivationHandler {
public:
    static void Describe(Schema<TriggerInteractAudio>& schema);

    bool HaveDragSound() const { return bool(dragSound); }
    void TryStopMoveSound();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override { UpdateRegistration(); }
    void OnDisable() override;
    void UpdateRegistration();
    void UpdateStep(float deltaTime);

    Asset<Sound> collisionSound;
    Asset<Sound> dragSound;
    float dragSoundPitchMin = 0.7f;  ///< Barely moving.
    float dragSoundPitchMax = 1.3f;  ///< From 1 m/s on.
    float dragSoundVolumeMin = 0.5f;
    float dragSoundVolumeMax = 1;
    float collisionSoundDelay = 0.1f;  ///< Least seconds between two clinks.

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<Speedometer> speedometer;
    UpdateHandle _updateHandle{this};
    DragVoice _dragVoice;
    float currentCollisionSoundDelay = 0;
    bool isCollidingWithSomething = false;
    bool _asleep = false;
};

}  // namespace fernwick
