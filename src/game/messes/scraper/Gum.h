#pragma once

#include "game/core/Game.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class LineRenderer;
}  // namespace engine

namespace fernwick {

class HandsGrabber;
class IAudioService;
class PersistentUpdateService;
class Pickup;
class PickupDistanceUngrabber;
class ScrapperCleanable;
class ScrapperCleanablesContainer;
class Speedometer;

/// A piece of chewed gum that can be taken while it is still stuck on: pulled out, it stretches on a strand from where
/// it sticks, squelching louder the faster it is pulled, and pulled too far it slips from the hand and springs back.
/// Once its patch has been scraped off it is only a piece of litter.
class Gum final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<Gum>& schema);

    bool IsPlayingSound() const { return _isPlayingSound; }
    /// Of the stretching sound, while it plays.
    float Volume() const { return _audioSource ? _audioSource->Volume() : 0.0f; }
    /// Whether it is looked at in every frame: only while something holds it, and until it has let its strand go.
    bool IsStepping() const { return _isUpdateRegistered; }

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartStepping();
    void StopStepping();
    void UpdateStep(float deltaTime);
    void TryToPlaySound(float speed);
    void TryStopMoveSound();
    /// The strand from where it sticks to where the hand has pulled it, and the slip when pulled too far.
    void Stretch(bool stretched);
    void OnFullyDisconnectedHandler(ScrapperCleanablesContainer& patch);
    void OnResetHandler();

    Asset<Sound> _loopSound;
    Ref<LineRenderer> _strand;

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<HandsGrabber> _handsGrabber;
    Ref<Speedometer> _speedometer;
    Ref<Pickup> _pickup;
    Ref<PickupDistanceUngrabber> _distanceUngrabber;
    Ref<ScrapperCleanable> _cleanable;
    Ref<ScrapperCleanablesContainer> _scrapperCleanablesContainer;

    PlayingSound _audioSource;
    bool _isPlayingSound = false;
    bool _isUpdateRegistered = false;
    /// Woken by its activity controller, if it has one; it is awake from the start otherwise.
    bool _isActivated = false;
    float _strandWidth = 0;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
