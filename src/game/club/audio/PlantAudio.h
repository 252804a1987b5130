#pragma once

#include <vector>

#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

class PersistentUpdateService;
class Speedometer;

/// A potted plant's rustle: while its leaves swing faster than a slow sway the rustle plays, louder the faster.
class PlantAudio final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<PlantAudio>& schema);

    /// Degrees a second of the fastest leaf.
    float MaxDragSpeed() const;
    bool IsPlaying() const { return _isPlayingDragSound; }
    void TryStopMoveSound();

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void UpdateStep(float deltaTime);
    void Register();

    Asset<Sound> dragSound;
    float dragSoundVolumeMin = 0.5f;  ///< Just rustling.
    float dragSoundVolumeMax = 1;     ///< From 100 degrees a second on.

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
    bool _isPlayingDragSound = false;
    PlayingSound _dragSource;
    std::vector<Ref<Speedometer>> _speedometers;
};

}  // namespace fernwick
