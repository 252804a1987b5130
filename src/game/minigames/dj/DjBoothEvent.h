#pragma once

#include "game/actors/framework/ActorStates.h"
#include "game/club/dj/DjBoothControls.h"
#include "game/club/performance/IPlayerPerformable.h"
#include "game/minigames/events/ScriptedEvent.h"

namespace engine {
class ParticleSystem;
class VirtualCamera;
}  // namespace engine

namespace fernwick {

class Actor;
class CameraService;
class DjModePanel;
class DjNoteController;
class EyeTarget;
class HandsGrabber;
class HandsVisuals;
class SaveService;
class WorldButton;

/// The DJ booth game. The DJ steps away, the view moves behind his desk and the people at the booth turn to watch.
/// While a request is in the green on the panel's track its control glows on the desk, and working that control claims
/// it; the knobs really change the music, and keep where they were put. It runs until the player leaves; a session
/// best above the best is kept.
class DjBoothEvent final : public ScriptedEvent, public IPlayerPerformable {
public:
    static void Describe(Schema<DjBoothEvent>& schema);

    std::string_view EventName() const override { return "DJ"; }
    Event<PerformanceType>& OnPlayerPerformed() override { return _onPlayerPerformed; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void Start() override;
    Routine OnPlay() override;
    void OnStop() override { RestoreWorldState(); }

    void EnterWorldState();
    void RestoreWorldState();
    void FinalizeSession();
    void ArmControls();
    void HandleInteracted(DjControlType controlType, float intensity);
    void HandleNoteClaimed(DjControlType controlType);
    void HandleNoteMissed();
    void HandleRequestStarted(DjControlType controlType) { ApplyRequestHighlight(controlType, true); }
    void HandleRequestEnded(DjControlType controlType) { ApplyRequestHighlight(controlType, false); }
    void HandleExitClicked();
    void ApplyRequestHighlight(DjControlType requestType, bool highlighted);
    void PlaySuccessEffect(DjControlType controlType);
    int LoadHighScore();

    std::vector<Ref<Actor>> _boothActors;
    Ref<EyeTarget> _playerEyeTarget;
    Ref<VirtualCamera> _djCamera;
    std::vector<Ref<SceneObject>> _uiOverlay;  ///< The HUD's canvases.
    Ref<SceneObject> _questPanel;
    Ref<DjModePanel> _panel;
    Ref<WorldButton> _enterButton;
    std::vector<Ref<DjPressButton>> _buttons;
    std::vector<Ref<DjKnobControl>> _knobs;
    std::vector<Ref<DjScratchSurface>> _discs;
    Ref<DjNoteController> noteController;
    Ref<ParticleSystem> _highScoreFx;
    int _initialHighscore = 0;  ///< The best is never shown below this.
    Ref<Actor> _djActor;
    ActorStates _djLeaveState = ActorStates::GoToTypePoint;
    ActorStates _djReturnState = ActorStates::ReturnToFirstState;

    Ref<CameraService> _cameraService;
    Ref<HandsVisuals> _handsVisuals;
    Ref<SaveService> _saveService;
    Ref<HandsGrabber> _handsGrabber;

    bool _exitRequested = false;
    bool _restored = true;
    bool _recordCelebrated = false;
    int _highscore = 0;
    int _sessionBestScore = 0;
    Event<PerformanceType> _onPlayerPerformed;
};

}  // namespace fernwick
