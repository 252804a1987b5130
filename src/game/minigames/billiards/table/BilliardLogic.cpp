/*
 * Keeps score for the table and decides when it racks again, when the billiard player is called to
 * a game and what an event lock holds back. Pocket events mark balls scored; once the whole
 * scoreable list is down, a delayed routine resets the balls one a frame. Room and cue events feed
 * two flags, and outside a lock a game starts when both are true, whichever came last. Awake must
 * fill the ball list before OnEnable subscribes to it and picks out the scoreable balls.
 */
#include "game/minigames/billiards/table/BilliardLogic.h"

#include "engine/particles/ParticleSystem.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/balls/MainBilliardBall.h"
#include "game/minigames/billiards/cue/BilliardCue.h"
#include "game/minigames/billiards/table/BilliardAimArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

namespace {
/// Seconds between the last ball dropping and the table racking again.
constexpr float ReRackDelay = 0.5f;
/// Seconds after its first frame before the table takes its billiard player's state machine.
constexpr float GuestLookupDelay = 0.5f;
}  // namespace

void BilliardLogic::Describe(Schema<BilliardLogic>& schema) {
    schema.Field("resolveCollisionDuration", &BilliardLogic::_resolveCollisionDuration)
        .Required("billiardAimAreas", &BilliardLogic::_billiardAimAreas)
        .Required("billiardRoomArea", &BilliardLogic::_billiardRoomArea)
        .Field("billiardistActor", &BilliardLogic::_billiardistActor)
        .Field("completeFx", &BilliardLogic::_completeFx)
        .Method("OnResetButtonPress", &BilliardLogic::OnResetButtonPress);
}

void BilliardLogic::Inject(Container& services) {
    services.Fill(_handsGrabber, _persistentUpdateService, _mainBilliardBall, _distanceCheckSystem);
}

void BilliardLogic::Awake() {
    _pointBilliardBalls = GetComponentsInChildren<BilliardBall>();
    _billiardBalls = _pointBilliardBalls;
    // This order is also the racking order, lowest z first. Balls at equal z keep the order they
    // were found in, and _pointBilliardBalls stays unsorted.
    std::ranges::stable_sort(_billiardBalls, {},
                             [](const Ref<BilliardBall>& ball) { return ball->Owner().Position().z; });
    _playerDistanceCheckAgent = DistanceCheckAgent::OfPlayer();
}

void BilliardLogic::Start() { StartRoutine(FirstFrameRoutine()); }

Routine BilliardLogic::FirstFrameRoutine() {
    if (!_billiardistActor || !_billiardistActor->Owner().IsActive()) co_return;
    if (_mainBilliardBall) std::erase(_pointBilliardBalls, _mainBilliardBall->Ball());
    co_await Seconds(GuestLookupDelay);
    // The actor may have gone during the wait, so it is tested again. Until this has run,
    // StartGuestGame sets its flag without changing the billiard player's state.
    if (_billiardistActor) _billiardistActorStateMachineModule = _billiardistActor->TryGetModule<StateMachineModule>();
}

void BilliardLogic::OnEnable() {
    for (const Ref<BilliardBall>& ball : _billiardBalls) {
        ListenWhileEnabled(ball, &BilliardBall::OnBallCollision, &BilliardLogic::OnBallCollision);
    }
    for (const Ref<BilliardAimArea>& pocket : _billiardAimAreas) {
        ListenWhileEnabled(pocket, &BilliardAimArea::OnBilliardBallEnterArea, &BilliardLogic::OnBallEnterPocket);
        ListenWhileEnabled(pocket, &BilliardAimArea::OnBilliardBallExitArea, &BilliardLogic::OnBallExitPocket);
    }
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &BilliardLogic::UpdateStep},
                                             _updateHandle, true);
    // Rebuilt on each enable, so a second enable does not list a ball twice. With 15 object balls
    // and one play ball it holds 15, the number that must be down for a re-rack.
    _scoreableBalls.clear();
    for (const Ref<BilliardBall>& ball : _billiardBalls) {
        if (!ball->IsPlayBall()) _scoreableBalls.push_back(ball);
    }
    const int room = _billiardRoomArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(room, {this, &BilliardLogic::OnAgentEnterRoom});
    _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(room, {this, &BilliardLogic::OnAgentLeaveRoom});
}

void BilliardLogic::OnDisable() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    if (_distanceCheckSystem && _billiardRoomArea) {
        const int room = _billiardRoomArea->InstanceId();
        _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(room, {this, &BilliardLogic::OnAgentEnterRoom});
        _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(room, {this, &BilliardLogic::OnAgentLeaveRoom});
    }
}

// AddCue adds the cue handlers, not OnEnable, so they stay through a disable and are removed only
// here.
void BilliardLogic::OnDestroy() {
    for (const Ref<BilliardCue>& cue : _billiardCues) {
        if (!cue) continue;
        cue->OnGrabbed.Remove(this, &BilliardLogic::OnCueGrabbed);
        cue->OnReleased.Remove(this, &BilliardLogic::OnCueReleased);
    }
}

void BilliardLogic::AddCue(BilliardCue& cue) {
    if (std::ranges::find(_billiardCues, Ref<BilliardCue>(&cue)) != _billiardCues.end()) return;
    _billiardCues.emplace_back(&cue);
    cue.OnGrabbed.Add(this, &BilliardLogic::OnCueGrabbed);
    cue.OnReleased.Add(this, &BilliardLogic::OnCueReleased);
    // A cue added during a lock missed the loop in SetLockedForEvent, so it is locked here.
    if (_eventLocked) cue.SetEventLocked(true);
}

void BilliardLogic::OnAgentEnterRoom(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    if (&agent != _playerDistanceCheckAgent.Get() || &area != _billiardRoomArea.Get()) return;
    // The flag follows the player even under a lock; only the start of a game is held back.
    // Walking in with a cue in hand starts one here, while taking a cue inside starts one in
    // OnCueGrabbed.
    _isPlayerInBilliardArea = true;
    if (!_eventLocked && !_isPlayingGame && _isPlayerGrabbingCue) StartGuestGame();
}

void BilliardLogic::OnAgentLeaveRoom(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    if (&agent != _playerDistanceCheckAgent.Get() || &area != _billiardRoomArea.Get()) return;
    _isPlayerInBilliardArea = false;
    if (!_eventLocked && _isPlayingGame) StopGuestGame();
}

void BilliardLogic::OnCueGrabbed() {
    _isPlayerGrabbingCue = true;
    if (!_eventLocked && !_isPlayingGame && _isPlayerInBilliardArea) StartGuestGame();
}

void BilliardLogic::OnCueReleased() {
    _isPlayerGrabbingCue = false;
    if (!_eventLocked && _isPlayingGame) StopGuestGame();
}

void BilliardLogic::StartGuestGame() {
    _isPlayingGame = true;
    if (_billiardistActorStateMachineModule)
        _billiardistActorStateMachineModule->ChangeState(ActorStates::BilliardistGame);
}

void BilliardLogic::StopGuestGame() {
    _isPlayingGame = false;
    if (_billiardistActorStateMachineModule) _billiardistActorStateMachineModule->CurrentActicityState();
}

int BilliardLogic::CountPocketedBalls() const {
    // Counted afresh from the balls' own state, so a ball that leaves a pocket drops out of the
    // total with no counter to correct.
    return int(
        std::ranges::count_if(_scoreableBalls, [](const Ref<BilliardBall>& ball) { return ball && ball->IsScored(); }));
}

void BilliardLogic::OnBallEnterPocket(BilliardBall& ball) {
    if (ball.IsPlayBall()) {
        OnCueBallScratched();
        return;
    }
    // Scored before the event goes out, so its listeners already find this ball in PocketedTotal
    // and PocketedThisShot.
    ball.ChangeScoredState(true);
    OnBallPocketed(ball);
    if (!_scoreableBalls.empty() && CountPocketedBalls() >= TotalScoreableBalls() && _completeFx) _completeFx->Play();
    if (!_eventLocked) {
        // Each drop restarts the wait. If the last two balls fall 0.2 seconds apart, the check
        // comes 0.5 seconds after the second, not the first.
        _checkResetCor.Stop();
        _checkResetCor = StartRoutine(CheckResetRoutine());
    }
}

void BilliardLogic::OnBallExitPocket(BilliardBall& ball) { ball.ChangeScoredState(false); }

Routine BilliardLogic::CheckResetRoutine() {
    co_await Seconds(ReRackDelay);
    // Counted again because a ball may have left its cup during the wait: at 14 of 15 nothing is
    // racked. An empty list would pass the comparison as 0 >= 0, hence the first test.
    if (!_scoreableBalls.empty() && CountPocketedBalls() >= TotalScoreableBalls()) co_await ResetingAllBalls(false);
}

void BilliardLogic::ResetAllBalls(bool immediate) { RestartRoutine(_resetCor, ResetingAllBalls(immediate)); }

Routine BilliardLogic::ResetingAllBalls(bool immediate) {
    // This frame is waited for even when immediate, and then all balls reset together. Otherwise
    // 16 balls take 16 frames, one each.
    co_await NextFrame();
    for (const Ref<BilliardBall>& ball : _billiardBalls) {
        if (!ball) continue;
        DropBallsFromHands(*ball);
        ball->ResetState(immediate);
        if (!immediate) co_await NextFrame();
    }
}

void BilliardLogic::DropBallsFromHands(const BilliardBall& ball) {
    // The ball's pickup is tested before the comparison, since an empty one could match an empty
    // hand.
    if (_handsGrabber && ball.GetPickup() && _handsGrabber->GrabbedPickup() == ball.GetPickup()) _handsGrabber->Drop();
}

void BilliardLogic::RespawnLostBalls() {
    for (const Ref<BilliardBall>& ball : _billiardBalls) {
        if (ball && ball->HasFallenOffTable() && !ball->IsScored()) ball->ResetState(false);
    }
}

void BilliardLogic::SetLockedForEvent(bool locked) {
    _eventLocked = locked;
    if (locked) {
        if (_handsGrabber) _handsGrabber->Drop();
        _isPlayingGame = false;
    }
    for (const Ref<BilliardCue>& cue : _billiardCues) {
        if (cue) cue->SetEventLocked(locked);
    }
}

void BilliardLogic::DebugPocketAllBalls() {
    for (const Ref<BilliardBall>& ball : _scoreableBalls) {
        // Going through the pocket handler gives the same scoring, completion effect and re-rack
        // as a real drop, but raises no event on a pocket and plays no pocket effect.
        if (ball && !ball->IsScored()) OnBallEnterPocket(*ball);
    }
}

// A pair matches in either order, so both balls reporting one contact leave a single record. A
// further report while it is held does not extend its time.
void BilliardLogic::OnBallCollision(BilliardBall& ball1, BilliardBall& ball2, const Collision&) {
    const bool known = std::ranges::any_of(_ballCollisions, [&](const BallCollision& record) {
        return (record.ball1.Get() == &ball1 && record.ball2.Get() == &ball2) ||
               (record.ball1.Get() == &ball2 && record.ball2.Get() == &ball1);
    });
    if (!known)
        _ballCollisions.push_back({Ref<BilliardBall>(&ball1), Ref<BilliardBall>(&ball2), _resolveCollisionDuration});
}

void BilliardLogic::UpdateStep(float deltaTime) {
    if (_ballCollisions.empty()) return;
    // With the default 0.1 seconds and steps of 0.03, a record has 0.07, 0.04 and 0.01 left, then
    // falls below zero and goes on the fourth step.
    for (BallCollision& record : _ballCollisions) record.collisionDuration -= deltaTime;
    std::erase_if(_ballCollisions, [](const BallCollision& record) { return record.collisionDuration <= 0; });
}

}  // namespace fernwick
