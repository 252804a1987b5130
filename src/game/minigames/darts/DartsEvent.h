#pragma once

#include "game/minigames/events/ScriptedEvent.h"

namespace engine {
class ParticleSystem;
class VirtualCamera;
}  // namespace engine

namespace fernwick {

class Actor;
class ActorsContainer;
class BowlingModePanel;
class CameraService;
class CustomButton;
class DartsAimMarker;
class DartsConfig;
class DartsLogic;
class Drotic;
class HandsGrabber;
class SaveService;
class WorldButton;

/// The darts game. The view swings to the board, and the player has ten throws with one dart: before each a marker
/// roams the board, the throw button fixes it, and the dart flies there on the arc that takes it half a second. The
/// board scores each throw into the session's score; a score above the best is kept when the last throw is done.
/// Leaving early keeps nothing.
class DartsEvent final : public ScriptedEvent {
public:
    static void Describe(Schema<DartsEvent>& schema);

    /// After every throw, also one that scored nothing.
    Event<int> OnSessionScoreChanged;

    std::string_view EventName() const override { return "Darts"; }
    int SessionScore() const { return _score; }
    int HighScore() const { return _highscore; }
    bool IsWaitingForThrow() const { return _waitingForThrow; }

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;
    Routine OnPlay() override;
    void OnStop() override { RestoreWorldState(); }

    void EnterWorldState();
    void RestoreWorldState();
    Routine RunThrow();
    Routine PrepareDart();
    void ExecuteThrow(Vec3 targetWorldPos);
    Routine Finalize();
    int LoadHighScore() const;
    void EvictActorsInDartsArea();
    static bool ShouldEvict(const Actor& actor);
    void EvictActor(Actor& actor) const;

    void HandleThrowButtonClicked();
    void HandleExitClicked() { RequestStop(); }
    void HandleResultGetted(Drotic& drotic, int score);

    Ref<VirtualCamera> _dartsCamera;
    std::vector<Ref<SceneObject>> _uiOverlay;  ///< The HUD's canvases.
    Ref<SceneObject> _questPanel;
    Ref<WorldButton> _enterButton;
    Ref<CustomButton> _throwButton;
    Ref<BowlingModePanel> _modePanel;
    Ref<DartsLogic> _dartsLogic;
    Ref<Drotic> _dart;
    Ref<DartsAimMarker> _aimMarker;
    Asset<DartsConfig> config;
    Ref<ParticleSystem> _highScoreFx;

    Ref<CameraService> _cameraService;
    Ref<HandsGrabber> _handsGrabber;
    Ref<SaveService> _saveService;
    Ref<ActorsContainer> _actorsContainer;

    int _score = 0;
    int _highscore = 0;
    bool _recordCelebrated = false;
    bool _throwButtonPressed = false;
    bool _waitingForThrow = false;
    bool _resultReceived = false;
    int _lastResultScore = 0;
    bool _restored = true;
};

}  // namespace fernwick
