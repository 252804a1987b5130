#pragma once

#include "engine/audio/AudioSource.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

class IPlayerInputFacade;
class Pickup;

/// Sounds a held item when the player swings it: a party horn honks on each press of Hit while it is in the hand.
class InputTriggerPressAudio final : public Component {
public:
    static void Describe(Schema<InputTriggerPressAudio>& schema);

    void OnTriggeredRight();
    /// The headset's other hand; nothing here presses it.
    void OnTriggeredLeft();
    void PlaySound();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;

    Asset<Sound> sound;

    Ref<IAudioService> _audioManager;
    Ref<IPlayerInputFacade> _playerInput;
    Ref<Pickup> pickup;
};

/// Shuffling feet: a looping sound whose pitch and volume follow the speed handed to `OnMove`.
class FootStepsAudio final : public Component {
public:
    static void Describe(Schema<FootStepsAudio>& schema);

    void OnMove(Vec3 velocity);
    void TryToPlaySound();
    void TryStopMoveSound();

private:
    Ref<engine::AudioSource> _audioSource;
    float moveSoundPitchMin = 0.7f;  ///< Barely moving.
    float moveSoundPitchMax = 1.3f;  ///< From 0.032 m/s on.
    float moveSoundVolumeMin = 0.5f;
    float moveSoundVolumeMax = 1;
    bool _isPlayingSound = false;
};

}  // namespace fernwick
