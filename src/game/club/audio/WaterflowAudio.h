/*
 * Declares a component that ties one looping sound to a WaterFlow, started and stopped by hand, by
 * activation and by the component's own lifecycle, with a step that takes the frame time.
 */
#pragma once

#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

class PersistentUpdateService;
class WaterFlow;

/// The sound of a stream, as loud as the stream is open.
class WaterflowAudio final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<WaterflowAudio>& schema);

    bool IsPlaying() const { return _isPlayingSound; }
    void TryToPlaySound();
    void TryStopMoveSound();

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    // Takes the same path as an activation, so the component need not wait for its first
    // OnActivateObject call.
    void Start() override { OnActivateObject(); }
    void OnDisable() override { TryStopMoveSound(); }
    void UpdateStep(float deltaTime);

    Asset<Sound> _loopSound;
    Ref<WaterFlow> _waterFlow;

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _updates;

    PlayingSound _audioSource;
    bool _isPlayingSound = false;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
