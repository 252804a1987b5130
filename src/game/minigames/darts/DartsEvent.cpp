/*
 * Runs a darts session as one routine: set up the world, repeat the throws, keep a new best, then
 * put the world back. The button and board handlers only set flags and the last score, which
 * RunThrow waits on from frame to frame. DartsAimMarker supplies the target and DartsLogic the
 * score of each hit. Whatever EnterWorldState changes must be undone in RestoreWorldState, which
 * serves both a finished session and one that is stopped.
 */
#include "game/minigames/darts/DartsEvent.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/minigames/darts/DartsAimMarker.h"
#include "game/minigames/darts/DartsConfig.h"
#include "game/minigames/darts/DartsLogic.h"
#include "game/minigames/darts/Drotic.h"
#include "game/minigames/events/EventOverlays.h"
#include "game/minigames/panel/BowlingModePanel.h"
#include "game/player/camera/CameraService.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/world/WorldButton.h"
#include "game/progress/save/SaveService.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

void DartsEvent::Describe(Schema<DartsEvent>& schema) {
    schema.Extends<ScriptedEvent>()
        .Required("dartsCamera", &DartsEvent::_dartsCamera)
        .Field("uiOverlay", &DartsEvent::_uiOverlay)
        .Field("questPanel", &DartsEvent::_questPanel)
        .Required("enterButton", &DartsEvent::_enterButton)
        .Required("throwButton", &DartsEvent::_throwButton)
        .Required("modePanel", &DartsEvent::_modePanel)
        .Required("dartsLogic", &DartsEvent::_dartsLogic)
        .Required("dart", &DartsEvent::_dart)
        .Required("aimMarker", &DartsEvent::_aimMarker)
        .Required("config", &DartsEvent::config)
        .Field("highScoreFx", &DartsEvent::_highScoreFx);
}

void DartsEvent::Inject(Container& services) {
    ScriptedEvent::Inject(services);
    services.Fill(_cameraService, _handsGrabber, _saveService, _actorsContainer);
}

void DartsEvent::Start() {
    _highscore = LoadHighScore();
    _modePanel->SetHighScore(_highscore);
}

void DartsEvent::OnEnable() { ListenWhileEnabled(_enterButton, &WorldButton::OnPress, &ScriptedEvent::Play); }

int DartsEvent::LoadHighScore() const {
    // The configured best is a floor: with 300 configured and 120 saved, 300 is shown and a
    // session has to beat 300 to be kept.
    return std::max(_saveService->GetDartsHighScore(), config->InitialHighscore());
}

Routine DartsEvent::OnPlay() {
    // Cleared before EnterWorldState, so that a stop at any later point finds something to
    // restore. It starts out true, which makes a stop without a session do nothing.
    _restored = false;
    _score = 0;
    _recordCelebrated = false;
    _highscore = LoadHighScore();
    EnterWorldState();
    _dartsLogic->ClearStuckObjects();
    _modePanel->SetHighScore(_highscore);
    _modePanel->SetCurrentScore(0);
    _modePanel->SetThrowsLeft(config->TotalThrows());
    co_await Seconds(0.25f);
    for (int i = 0; i < config->TotalThrows(); ++i) {
        co_await RunThrow();
        // RunThrow includes the pause after the result, so the count drops once that pause is
        // over: with ten throws, 9 after the first and 0 after the last.
        _modePanel->SetThrowsLeft(config->TotalThrows() - 1 - i);
    }
    co_await Finalize();
    RestoreWorldState();
}

Routine DartsEvent::RunThrow() {
    co_await PrepareDart();
    // The flags are reset after the dart is in the hand. A press made during PrepareDart is
    // ignored because _waitingForThrow is still false, and a late result from the previous throw
    // is wiped here instead of counting for this one.
    _throwButtonPressed = false;
    _waitingForThrow = true;
    _resultReceived = false;
    _aimMarker->BeginAim();
    co_await Until([this] { return _throwButtonPressed; });
    _waitingForThrow = false;
    _aimMarker->LockAndHide();
    ExecuteThrow(_aimMarker->LockedTargetWorldPos());

    int result = 0;
    // The result is tested before the time, so one that arrives in the frame where the time runs
    // out still counts. A throw with no result by then scores 0 and the session goes on.
    for (float left = config->ResultTimeout();;) {
        if (_resultReceived) {
            result = _lastResultScore;
            break;
        }
        if (left <= 0) break;
        left -= Time::DeltaTime();
        co_await NextFrame();
    }
    _score += result;
    _modePanel->SetCurrentScore(_score);
    OnSessionScoreChanged(_score);
    // _highscore keeps its value from the start of the session until Finalize, so every throw
    // after the record would pass the comparison; the flag limits the effect to one play per
    // session.
    if (!_recordCelebrated && _score > _highscore) {
        _recordCelebrated = true;
        if (_highScoreFx) _highScoreFx->Play();
    }
    co_await Seconds(config->PhraseFadeDelay());
}

Routine DartsEvent::PrepareDart() {
    if (_handsGrabber->IsGrabbed()) _handsGrabber->Drop();
    if (const Ref<Pickup> pickup = _dart->GetPickup()) _handsGrabber->Grab(pickup->MainGrip(), HandType::Right);
    co_await Seconds(config->GrabSettleDelay());
}

void DartsEvent::ExecuteThrow(Vec3 target) {
    // The hand lets go before the body is posed and launched, so the values set below come after
    // whatever the release does to it.
    _handsGrabber->Drop();
    const Ref<RigidBody> body = _dart->RigidBody();
    if (!body) return;
    const float time = config->FlightTime();
    // The constant-gravity launch that takes the dart's point to the target after the flight time; the dart turns
    // about its point on the way, so the point keeps to the arc. The physics steps take gravity a step early, which
    // puts a flight half a step's fall lower.
    const Vec3 start = _dart->HitCenter();
    // Solves target = start + velocity * time + fall for the velocity. With a time of 0.5 s and a
    // step of 0.02 s, the gravity term adds 0.5 * 0.52 = 0.26 times gravity, pointed upwards, to
    // the straight-line speed.
    Vec3 velocity = (target - start - 0.5f * Physics::Gravity() * time * (time + Time::FixedStep)) / time;
    const float speed = Length(velocity);
    // The cap scales the whole vector, so a throw that is too fast keeps its direction but no
    // longer meets the target after the flight time.
    if (speed > config->MaxLaunchSpeed()) velocity = velocity / speed * config->MaxLaunchSpeed();
    // A speed this near zero gives no direction to divide out, so the dart keeps its pose and gets
    // no velocity.
    if (speed <= 1e-5f) velocity = {};
    if (speed > 1e-5f) {
        // Nose first from the start, turned about its point.
        const Quat noseFirst = FromToRotation(Vector::Up, velocity / speed);
        // Turning about the body's origin would swing the point away from where the arc was
        // computed. Subtracting the rotated local offset leaves the point exactly at start.
        body->Teleport({start - noseFirst * _dart->LocalHitCenter(), noseFirst});
    }
    body->SetAngularVelocity({});
    body->SetVelocity(velocity);
}

Routine DartsEvent::Finalize() {
    // An equal score is no record. This is the one place where the session's score reaches the
    // save, after the last throw.
    if (_score > _highscore) {
        _highscore = _score;
        _saveService->TrySetDartsHighScore(_score);
        _modePanel->SetHighScore(_highscore);
    }
    co_await Seconds(config->FinalDisplayDuration());
}

void DartsEvent::HandleThrowButtonClicked() {
    if (_waitingForThrow) _throwButtonPressed = true;
}

void DartsEvent::HandleResultGetted(Drotic& drotic, int score) {
    // Another dart's hit on the board must not end this throw's wait or give it a score.
    if (&drotic != _dart.Get()) return;
    _resultReceived = true;
    _lastResultScore = score;
}

void DartsEvent::EnterWorldState() {
    if (_handsGrabber->IsGrabbed()) _handsGrabber->Drop();
    _cameraService->EnterEvent(_dartsCamera);
    SetWorldOverlaysVisible(_uiOverlay, _questPanel, _enterButton, false);
    _throwButton->OnPointerDownAction.Add(this, &DartsEvent::HandleThrowButtonClicked);
    _modePanel->Show();
    _modePanel->OnExitClicked.Add(this, &DartsEvent::HandleExitClicked);
    _dartsLogic->OnResultCreatedScored.Add(this, &DartsEvent::HandleResultGetted);
    _dartsLogic->SetLockedForEvent(true);
    EvictActorsInDartsArea();
    if (const Ref<ObjectActivityController> activity = _dart->ActivityController()) activity->ActivateObject();
    if (const Ref<Pickup> pickup = _dart->GetPickup()) pickup->MarkExternallyHeld();
}

void DartsEvent::RestoreWorldState() {
    // Marks the world as restored and returns if it already was, so a stop that follows a normal
    // finish doesn't undo things twice.
    if (std::exchange(_restored, true)) return;
    GuardRestore("DartsEvent", [this] {
        // The marker is hidden and the wait flag dropped because a stop can come in the middle of
        // aiming, before RunThrow does either.
        _aimMarker->Hide();
        _waitingForThrow = false;
        _throwButton->OnPointerDownAction.Remove(this, &DartsEvent::HandleThrowButtonClicked);
        _modePanel->OnExitClicked.Remove(this, &DartsEvent::HandleExitClicked);
        _modePanel->Hide();
        _dartsLogic->OnResultCreatedScored.Remove(this, &DartsEvent::HandleResultGetted);
        _dartsLogic->SetLockedForEvent(false);
        if (_handsGrabber->IsGrabbed()) _handsGrabber->Drop();
        if (const Ref<Pickup> pickup = _dart->GetPickup()) pickup->MarkExternallyReleased();
        _cameraService->ExitEvent(_dartsCamera);
        SetWorldOverlaysVisible(_uiOverlay, _questPanel, _enterButton, true);
    });
}

void DartsEvent::EvictActorsInDartsArea() {
    for (const Ref<Actor>& actor : _actorsContainer->Actors()) {
        if (actor && ShouldEvict(*actor)) EvictActor(*actor);
    }
}

bool DartsEvent::ShouldEvict(const Actor& actor) {
    // Actors without a state machine, or in states other than the two darts ones, are left where
    // they are.
    const Ref<StateMachineModule> machine = actor.TryGetModule<StateMachineModule>();
    if (!machine) return false;
    const int state = machine->CurrentStateID();
    return state == static_cast<int>(ActorStates::DartsShot) ||
           state == static_cast<int>(ActorStates::DartsCollectDrotics);
}

void DartsEvent::EvictActor(Actor& actor) const {
    const Ref<StateMachineModule> machine = actor.TryGetModule<StateMachineModule>();
    // An actor whose machine refuses the change stays in its state; the session starts all the
    // same.
    if (machine && machine->CanChangeTo(config->ActorEvictState())) machine->ChangeState(config->ActorEvictState());
}

}  // namespace fernwick
