#pragma once

#include "engine/physics/Collision.h"
#include "game/core/update/UpdateHandle.h"
#include "game/guests/fights/IBilliardsLock.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class Actor;
class BilliardAimArea;
class BilliardBall;
class BilliardCue;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class HandsGrabber;
class MainBilliardBall;
class PersistentUpdateService;
class StateMachineModule;

/// The billiard table: its balls, pockets and cues. Balls that drop are scored, and when the last object ball is down
/// the table racks again. A player with a cue in the games room calls the house's billiard player to a game. The
/// table's mini game locks it while it runs, and moves the balls itself.
class BilliardLogic final : public Component, public IBilliardsLock {
public:
    static void Describe(Schema<BilliardLogic>& schema);

    Event<BilliardBall&> OnBallPocketed;
    Event<> OnCueBallScratched;

    const std::vector<Ref<BilliardBall>>& PointBilliardBalls() const { return _pointBilliardBalls; }
    /// Every ball, from the lowest world z up.
    const std::vector<Ref<BilliardBall>>& AllBilliardBalls() const { return _billiardBalls; }
    const std::vector<Ref<BilliardAimArea>>& Pockets() const { return _billiardAimAreas; }
    bool IsPlayerInBilliardArea() const { return _isPlayerInBilliardArea; }
    bool IsPlayerGrabbingCue() const { return _isPlayerGrabbingCue; }
    bool IsEventLocked() const override { return _eventLocked; }
    int TotalScoreableBalls() const { return int(_scoreableBalls.size()); }
    const std::vector<Ref<BilliardBall>>& ScoreableBalls() const { return _scoreableBalls; }
    const std::vector<Ref<BilliardCue>>& Cues() const { return _billiardCues; }

    void AddCue(BilliardCue& cue);
    void SetLockedForEvent(bool locked);

    void BeginShotWindow() { _pocketedAtShotStart = CountPocketedBalls(); }
    int PocketedThisShot() const { return CountPocketedBalls() - _pocketedAtShotStart; }
    int PocketedTotal() const { return CountPocketedBalls(); }
    int CountPocketedBalls() const;

    void ResetAllBalls(bool immediate);
    /// Every ball back to the rack, one a frame unless at once.
    Routine ResetingAllBalls(bool immediate);
    void OnResetButtonPress() { ResetAllBalls(false); }
    /// Balls that fell off the table and were not pocketed go back to the rack.
    void RespawnLostBalls();
    void DebugPocketAllBalls();

private:
    struct BallCollision {
        Ref<BilliardBall> ball1;
        Ref<BilliardBall> ball2;
        float collisionDuration = 0;
    };

    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Routine FirstFrameRoutine();
    Routine CheckResetRoutine();
    void UpdateStep(float deltaTime);
    void OnBallCollision(BilliardBall& ball1, BilliardBall& ball2, const Collision& collision);
    void OnBallEnterPocket(BilliardBall& ball);
    void OnBallExitPocket(BilliardBall& ball);
    void OnAgentEnterRoom(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeaveRoom(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnCueGrabbed();
    void OnCueReleased();
    void StartGuestGame();
    void StopGuestGame();
    void DropBallsFromHands(const BilliardBall& ball);

    // Settings
    float _resolveCollisionDuration = 0.1f;  ///< Seconds a contact between two balls is remembered.
    std::vector<Ref<BilliardAimArea>> _billiardAimAreas;
    Ref<DistanceCheckArea> _billiardRoomArea;
    Ref<Actor> _billiardistActor;
    Ref<ParticleSystem> _completeFx;

    Ref<HandsGrabber> _handsGrabber;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<MainBilliardBall> _mainBilliardBall;
    Ref<DistanceCheckSystem> _distanceCheckSystem;

    std::vector<Ref<BilliardBall>> _billiardBalls;
    std::vector<Ref<BilliardBall>> _pointBilliardBalls;
    Ref<DistanceCheckAgent> _playerDistanceCheckAgent;
    std::vector<Ref<BilliardBall>> _scoreableBalls;
    std::vector<BallCollision> _ballCollisions;
    RoutineHandle _checkResetCor;
    RoutineHandle _resetCor;
    UpdateHandle _updateHandle{this};
    bool _isPlayerInBilliardArea = false;
    bool _isPlayerGrabbingCue = false;
    Ref<StateMachineModule> _billiardistActorStateMachineModule;
    std::vector<Ref<BilliardCue>> _billiardCues;
    bool _isPlayingGame = false;
    bool _eventLocked = false;
    int _pocketedAtShotStart = 0;
};

}  // namespace fernwick
