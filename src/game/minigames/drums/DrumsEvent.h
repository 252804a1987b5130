#pragma once

#include "engine/base/Color.h"
#include "game/actors/framework/ActorStates.h"
#include "game/club/performance/IPlayerPerformable.h"
#include "game/minigames/events/ScriptedEvent.h"

namespace engine {
class ParticleSystem;
class VirtualCamera;
}  // namespace engine

namespace fernwick {

class Actor;
class CameraService;
class DrumRhythmController;
class DrumsModePanel;
class DrumTapSurface;
class EyeTarget;
class HandsGrabber;
class HandsVisuals;
class SaveService;
class WorldButton;
enum class DrumJudgment;

/// The drums game on the stage. The player's kit takes the drummer's place and he walks off; the view moves behind
/// the kit, facing the hall, and the people before the stage turn to watch. The player strikes the pads as the notes
/// reach them until leaving, or until too many notes went by ("GAME OVER"); a score above the best is kept, and the
/// drummer comes back.
class DrumsEvent final : public ScriptedEvent, public IPlayerPerformable {
public:
    static void Describe(Schema<DrumsEvent>& schema);

    std::string_view EventName() const override { return "Drums"; }
    Event<PerformanceType>& OnPlayerPerformed() override { return _onPlayerPerformed; }

    int HighScore() const { return _highscore; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void Start() override;
    Routine OnPlay() override;
    void OnStop() override { RestoreWorldState(); }

    void EnterWorldState();
    void RestoreWorldState();
    void RefreshPanel();
    void HandleJudged(DrumJudgment judgment);
    void HandleFailed();
    void HandleExitClicked();
    int LoadHighScore();

    std::vector<Ref<Actor>> _boothActors;
    Ref<EyeTarget> _playerEyeTarget;
    Ref<VirtualCamera> _drumsCamera;
    std::vector<Ref<SceneObject>> _uiOverlay;  ///< The HUD's canvases.
    Ref<SceneObject> _questPanel;
    Ref<DrumsModePanel> _modePanel;
    Ref<WorldButton> _enterButton;
    std::vector<Ref<DrumTapSurface>> _tapSurfaces;
    Ref<DrumRhythmController> _rhythmController;
    Ref<ParticleSystem> _highScoreFx;
    int _initialHighscore = 0;              ///< The best is never shown below this.
    float _gameOverDisplaySeconds = 1.25f;  ///< How long "GAME OVER" stays before the game closes.
    Color _perfectColor{0, 1, 0, 1};
    Color _goodColor{1, 0.92156863f, 0.015686275f, 1};
    Color _missColor{1, 0, 0, 1};
    Ref<Actor> _drummerActor;
    ActorStates _drummerLeaveState = ActorStates::GoToTypePoint;
    ActorStates _drummerReturnState = ActorStates::ReturnToFirstState;
    Ref<SceneObject> defaultDrums;
    Ref<SceneObject> gameDrums;

    Ref<CameraService> _cameraService;
    Ref<HandsVisuals> _handsVisuals;
    Ref<SaveService> _saveService;
    Ref<HandsGrabber> _handsGrabber;

    bool _exitRequested = false;
    bool _restored = true;
    bool _failed = false;
    bool _recordCelebrated = false;
    int _highscore = 0;
    int _sessionBestScore = 0;
    Event<PerformanceType> _onPlayerPerformed;
};

}  // namespace fernwick
