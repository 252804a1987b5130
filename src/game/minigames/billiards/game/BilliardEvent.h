#pragma once

#include "game/actors/framework/ActorStates.h"
#include "game/minigames/events/ScriptedEvent.h"

namespace engine {
class BoxCollider;
class VirtualCamera;
}  // namespace engine

namespace fernwick {

class Actor;
class ActorsContainer;
class BilliardAimController;
class BilliardBall;
class BilliardLogic;
class BilliardModePanel;
class BilliardSimulationDriver;
class CameraService;
class HandsGrabber;
class HandsVisuals;
class MainBilliardBall;
class WorldButton;

/// The billiards game. The view goes high over the table and the player pots the rack shot by shot: a drag aims,
/// the lines show where the cue ball and the ball it strikes will go, a held press charges the shot, and the ball
/// simulation plays it out. The game ends when the table is clear, keeps no score and pays nothing; it tells how many
/// balls are down.
class BilliardEvent final : public ScriptedEvent {
public:
    static void Describe(Schema<BilliardEvent>& schema);

    /// 0 when a play begins, then the table's count after each ball that drops.
    Event<int> OnSessionPocketedChanged;

    std::string_view EventName() const override { return "Billiard"; }
    bool IsAiming() const;

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    Routine OnPlay() override;
    void OnStop() override { RestoreWorldState(); }

    void EnterWorldState();
    void RestoreWorldState();
    Routine RunShot();
    Routine WaitForSettle();
    void EvictBilliardistActors();
    static bool ShouldEvict(const Actor& actor);
    void EvictActor(Actor& actor) const;
    void RemoveJunkFromTable();
    bool IsBilliardObject(const SceneObject& object) const;
    bool IsRackEmpty() const;
    int BallsLeft() const;

    void HandleShot(Vec3 direction, float power);
    void HandleBallPocketed(BilliardBall& ball);
    void HandleCueBallScratched();
    void HandleCueBallPlayAreaStateChanged(bool isInPlayArea);
    void HandleExitClicked() { RequestStop(); }

    Ref<VirtualCamera> _billiardCamera;
    std::vector<Ref<SceneObject>> _uiOverlay;  ///< The HUD's canvases.
    Ref<SceneObject> _questPanel;
    Ref<WorldButton> _enterButton;
    Ref<BilliardModePanel> _modePanel;
    Ref<BilliardLogic> _billiardLogic;
    Ref<MainBilliardBall> _mainBall;
    Ref<BilliardAimController> _aimController;
    Ref<BilliardSimulationDriver> _simulationDriver;
    Ref<BoxCollider> _playArea;
    float _settleTimeout = 5;  ///< Seconds a shot may run, after its first quarter second, before it is cut short.
    float _postShotDelay = 1;  ///< Seconds after each shot.
    float _initialRackDelay = 0.6f;  ///< Seconds for the rack to pop back at the start.
    ActorStates _actorEvictState = ActorStates::ReturnToFirstState;

    Ref<CameraService> _cameraService;
    Ref<ActorsContainer> _actorsContainer;
    Ref<HandsVisuals> _handsVisuals;
    Ref<HandsGrabber> _handsGrabber;

    Vec3 _pendingShotDir{0};
    float _pendingShotPower = 0;
    bool _shotPending = false;
    bool _restored = true;
    int _sessionPocketedCount = 0;
};

}  // namespace fernwick
