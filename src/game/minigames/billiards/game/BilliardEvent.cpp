/*
 * Runs a billiards session as a chain of coroutines. OnPlay takes over camera, hands and overlays,
 * racks the balls, then repeats RunShot until the scoreable balls are pocketed and gives the world
 * back. Within a shot the aim controller's callback only stores direction and power and raises a
 * flag; the waiting routine sees the flag, fires the simulation driver and waits for it to settle.
 * Ball callbacks keep the count current and put the cue ball back between runs. Listeners added in
 * EnterWorldState are removed in RestoreWorldState, so the two must change together.
 */
#include "game/minigames/billiards/game/BilliardEvent.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/rig/HandsVisuals.h"
#include "game/minigames/billiards/aim/BilliardAimController.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/balls/MainBilliardBall.h"
#include "game/minigames/billiards/driver/BilliardSimulationDriver.h"
#include "game/minigames/billiards/game/BilliardModePanel.h"
#include "game/minigames/billiards/table/BilliardLogic.h"
#include "game/minigames/events/EventOverlays.h"
#include "game/minigames/events/PlayAreaJunk.h"
#include "game/player/camera/CameraService.h"
#include "game/player/world/WorldButton.h"

namespace fernwick {

namespace {
constexpr float SettleGrace = 0.25f;  ///< Seconds before a shot is first asked whether it still runs.
}  // namespace

void BilliardEvent::Describe(Schema<BilliardEvent>& schema) {
    using Self = BilliardEvent;
    schema.Extends<ScriptedEvent>()
        .Required("billiardCamera", &Self::_billiardCamera)
        .Field("uiOverlay", &Self::_uiOverlay)
        .Field("questPanel", &Self::_questPanel)
        .Required("enterButton", &Self::_enterButton)
        .Required("modePanel", &Self::_modePanel)
        .Required("billiardLogic", &Self::_billiardLogic)
        .Required("mainBall", &Self::_mainBall)
        .Required("aimController", &Self::_aimController)
        .Required("simulationDriver", &Self::_simulationDriver)
        .Required("playArea", &Self::_playArea)
        .Field("settleTimeout", &Self::_settleTimeout)
        .Field("postShotDelay", &Self::_postShotDelay)
        .Field("initialRackDelay", &Self::_initialRackDelay)
        .Field("actorEvictState", &Self::_actorEvictState);
}

void BilliardEvent::Inject(Container& services) {
    ScriptedEvent::Inject(services);
    services.Fill(_cameraService, _actorsContainer, _handsVisuals, _handsGrabber);
}

void BilliardEvent::OnEnable() { ListenWhileEnabled(_enterButton, &WorldButton::OnPress, &ScriptedEvent::Play); }

// The flag stays raised from the moment a shot is taken until the next RunShot clears it, so this
// is false while the balls roll and settle.
bool BilliardEvent::IsAiming() const { return IsPlaying() && _aimController->IsArmed() && !_shotPending; }

// A table with no scoreable balls counts as empty too, which lets OnPlay finish at once instead of
// waiting for a shot.
bool BilliardEvent::IsRackEmpty() const {
    return _billiardLogic->ScoreableBalls().empty() ||
           _billiardLogic->PocketedTotal() >= _billiardLogic->TotalScoreableBalls();
}

int BilliardEvent::BallsLeft() const { return _billiardLogic->TotalScoreableBalls() - _billiardLogic->PocketedTotal(); }

Routine BilliardEvent::OnPlay() {
    // Cleared before the world is touched, since RestoreWorldState does nothing while the flag is
    // still set from an earlier session.
    _restored = false;
    _sessionPocketedCount = 0;
    OnSessionPocketedChanged(0);
    EnterWorldState();
    _billiardLogic->ResetAllBalls(false);
    co_await Seconds(_initialRackDelay);
    _modePanel->SetBallsLeft(_billiardLogic->TotalScoreableBalls());
    while (!IsRackEmpty()) {
        co_await RunShot();
        _modePanel->SetBallsLeft(BallsLeft());
    }
    RestoreWorldState();
}

Routine BilliardEvent::RunShot() {
    _billiardLogic->BeginShotWindow();
    // Must come before the wait below: the previous shot left the flag raised, and the wait would
    // otherwise end at once and fire the old direction and power again.
    _shotPending = false;
    _aimController->Activate(_mainBall->Owner());
    co_await Until([this] { return _shotPending; });
    _aimController->Deactivate();
    _simulationDriver->Fire(_pendingShotDir, _pendingShotPower);
    co_await WaitForSettle();
    // The shot is over once the last ball on the cloth stops, and the last one pocketed may still be dropping into
    // its pit, below the cloth but not yet counted: the pause comes first, so that it is not taken for one that fell
    // off the table and put back in the rack.
    co_await Seconds(_postShotDelay);
    _billiardLogic->RespawnLostBalls();
}

// The timeout starts to count only after the grace, so a timeout of 10 allows about 10.25 seconds
// in all. A run still going by then is cancelled, which keeps a ball that never comes to rest from
// holding up the session.
Routine BilliardEvent::WaitForSettle() {
    float left = _settleTimeout;
    co_await Seconds(SettleGrace);
    while (_simulationDriver->IsRunning() && left > 0) {
        left -= Time::DeltaTime();
        co_await NextFrame();
    }
    if (_simulationDriver->IsRunning()) _simulationDriver->CancelShot();
}

// Nothing is fired here; RunShot does that once its wait sees the flag, after it has switched the
// aim off.
void BilliardEvent::HandleShot(Vec3 direction, float power) {
    _pendingShotDir = direction;
    _pendingShotPower = power;
    _shotPending = true;
}

void BilliardEvent::HandleBallPocketed(BilliardBall&) {
    // Read afresh from the table's total rather than raised by one, so a repeated notice can't
    // count a ball twice.
    _sessionPocketedCount = _billiardLogic->PocketedTotal();
    OnSessionPocketedChanged(_sessionPocketedCount);
    _modePanel->SetBallsLeft(BallsLeft());
}

void BilliardEvent::HandleCueBallScratched() {
    // During a run the driver moves the balls itself, so a reset would pull the cue ball out from
    // under it. The notice is dropped, not kept for later.
    if (_simulationDriver->IsRunning()) return;
    if (const Ref<BilliardBall> cue = _mainBall->Ball()) cue->ResetState(false);
}

void BilliardEvent::HandleCueBallPlayAreaStateChanged(bool isInPlayArea) {
    if (_simulationDriver->IsRunning() || isInPlayArea) return;
    const Ref<BilliardBall> cue = _mainBall->Ball();
    // Leaving the play area isn't enough for a reset; the ball must also have fallen off the
    // table.
    if (cue && cue->HasFallenOffTable()) cue->ResetState(false);
}

void BilliardEvent::EnterWorldState() {
    _handsGrabber->Drop(HandType::Right, false, false);
    _handsVisuals->SetVisible(false);
    _cameraService->EnterEvent(_billiardCamera);
    SetWorldOverlaysVisible(_uiOverlay, _questPanel, _enterButton, false);
    _modePanel->Show();
    _modePanel->OnExitClicked.Add(this, &BilliardEvent::HandleExitClicked);
    _billiardLogic->SetLockedForEvent(true);
    _simulationDriver->EnterEvent();
    _billiardLogic->OnCueBallScratched.Add(this, &BilliardEvent::HandleCueBallScratched);
    _billiardLogic->OnBallPocketed.Add(this, &BilliardEvent::HandleBallPocketed);
    if (const Ref<BilliardBall> cue = _mainBall->Ball())
        cue->OnPlayAreaStateChanged.Add(this, &BilliardEvent::HandleCueBallPlayAreaStateChanged);
    _aimController->OnShot.Add(this, &BilliardEvent::HandleShot);
    EvictBilliardistActors();
    RemoveJunkFromTable();
}

void BilliardEvent::RestoreWorldState() {
    // The exchange sets the flag and returns its old value, so the first call does the work and
    // later ones return until OnPlay clears it.
    if (std::exchange(_restored, true)) return;
    GuardRestore("BilliardEvent", [this] {
        _simulationDriver->ExitEvent();
        _handsVisuals->SetVisible(true);
        _aimController->OnShot.Remove(this, &BilliardEvent::HandleShot);
        // RunShot switches the aim off only after a shot, so a session that ends while the player
        // is still aiming relies on this call.
        _aimController->Deactivate();
        _modePanel->OnExitClicked.Remove(this, &BilliardEvent::HandleExitClicked);
        _modePanel->Hide();
        _billiardLogic->OnCueBallScratched.Remove(this, &BilliardEvent::HandleCueBallScratched);
        _billiardLogic->OnBallPocketed.Remove(this, &BilliardEvent::HandleBallPocketed);
        if (const Ref<BilliardBall> cue = _mainBall->Ball())
            cue->OnPlayAreaStateChanged.Remove(this, &BilliardEvent::HandleCueBallPlayAreaStateChanged);
        _billiardLogic->SetLockedForEvent(false);
        _cameraService->ExitEvent(_billiardCamera);
        SetWorldOverlaysVisible(_uiOverlay, _questPanel, _enterButton, true);
    });
}

void BilliardEvent::EvictBilliardistActors() {
    for (const Ref<Actor>& actor : _actorsContainer->Actors()) {
        if (actor && ShouldEvict(*actor)) EvictActor(*actor);
    }
}

bool BilliardEvent::ShouldEvict(const Actor& actor) {
    const Ref<StateMachineModule> machine = actor.TryGetModule<StateMachineModule>();
    // An actor without a state machine, or whose machine has no current state, is left alone; the
    // state's ID is read only after this check.
    if (!machine || !machine->CurrentState()) return false;
    switch (static_cast<ActorStates>(machine->CurrentStateID())) {
        case ActorStates::BilliardistIdle:
        case ActorStates::BilliardistJerk:
        case ActorStates::BilliardistHitBall:
        case ActorStates::BilliardistGame: return true;
        default: return false;
    }
}

void BilliardEvent::EvictActor(Actor& actor) const {
    const Ref<StateMachineModule> machine = actor.TryGetModule<StateMachineModule>();
    // The machine is asked first, so an actor that may not change to the evict state stays in the
    // one it has.
    if (machine && machine->CanChangeTo(_actorEvictState)) machine->ChangeState(_actorEvictState);
}

void BilliardEvent::RemoveJunkFromTable() {
    ClearPlayAreaOfJunk(*_playArea, [this](const SceneObject& object) { return IsBilliardObject(object); });
}

bool BilliardEvent::IsBilliardObject(const SceneObject& object) const {
    // Compares addresses, so only the object that owns a ball matches, not a child of it or
    // another object that looks the same.
    return std::ranges::any_of(_billiardLogic->AllBilliardBalls(),
                               [&](const Ref<BilliardBall>& ball) { return ball && &ball->Owner() == &object; });
}

}  // namespace fernwick
