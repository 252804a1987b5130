#pragma once

#include "engine/physics/Collision.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class PersistentUpdateService;

/// A loose drum stick's knocks, hard or soft by the blow, and none on a drum: the drum sounds only when it is played.
class DrumSticksAudio final : public Component, public ICollisionListener {
public:
    static void Describe(Schema<DrumSticksAudio>& schema);

    void OnCollisionEnter(const Collision& collision) override;

private:
    void Inject(Container& services) override;
    void OnDisable() override;
    void CountDown(float deltaTime);

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Asset<Sound> _defaultHardCollisionSound;
    Asset<Sound> _defaultSoftCollisionSound;
    float _collisionSoundDelay = 0.1f;  ///< Seconds after a knock in which the next makes no sound.

    float _currentCollisionSoundDelay = 0;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
