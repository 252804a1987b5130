#pragma once

#include "game/core/sound/IAudioService.h"
#include "game/grab/activators/ArticulateActivator.h"

namespace fernwick {

/// The clicks of the control on its object, and a loop while it moves.
class ArticulationActivatorAudio final : public Component {
public:
    static void Describe(Schema<ArticulationActivatorAudio>& schema);

    bool HaveMoveSound() const { return bool(_moveSound); }

private:
    void Inject(Container& services) override;
    void Awake() override { _articulateActivator = GetComponent<ArticulateActivator>(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnChangeState(bool state);
    void OnUpdateActivator(float progress);
    /// Runs the move sound's step from the next frame on, or stops running it.
    void OnUpdateRegisterStateChangedHandler(bool state);
    void UpdateStep(float deltaTime);
    void TryStopMoveSound();

    Asset<Sound> _activateSound;
    Asset<Sound> _deactivateSound;
    Asset<Sound> _moveSound;

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _updates;
    UpdateHandle _updateHandle{this};

    Ref<ArticulateActivator> _articulateActivator;
    PlayingSound _source;
    float _savedProgress = 0;
    float _deltaProgress = 0;
};

}  // namespace fernwick
