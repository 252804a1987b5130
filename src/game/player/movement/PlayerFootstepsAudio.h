#pragma once

#include "game/core/Game.h"
#include "game/core/sound/IAudioService.h"

namespace engine {
class CharacterController;
}

namespace fernwick {

/// Keeps footsteps going while the player really moves over the ground, quicker and louder with speed.
class PlayerFootstepsAudio final : public Component {
public:
    static void Describe(Schema<PlayerFootstepsAudio>& schema);

    /// Null while the player is not walking.
    const PlayingSound& Loop() const { return _loop; }
    void StopLoop();

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }
    void OnDisable() override { StopLoop(); }
    void Update() override;

    Ref<CharacterController> _characterController;
    Asset<Sound> _footstepsSound;
    float _minMoveSpeed = 0.3f;       ///< Metres per second; anything slower is not walking.
    float _maxSpeedReference = 3.0f;  ///< Metres per second at which pitch and volume are highest.
    float _minPitch = 0.85f;
    float _maxPitch = 1.15f;
    float _minVolume = 0.4f;
    float _maxVolume = 1.0f;

    Ref<IAudioService> _audioManager;
    PlayingSound _loop;
};

}  // namespace fernwick
