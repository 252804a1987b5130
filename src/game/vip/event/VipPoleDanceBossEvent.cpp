/*
 * Runs the VIP room's show as a coroutine, from the press of a button to the actors' return.
 * OnPlay draws one of two scenarios: the boss dances himself, or a dancer performs and the boss
 * then comes in to scold. Both scenarios wrap the same minigame loop in EnterPresentation and
 * ExitPresentation, which take and give back the camera, overlays, tool and buttons. State changes
 * and button presses arrive as events that set flags, and the coroutine reads those between
 * frames. OnStop repeats the cleanup for a show that is cut short, so each cleanup step has to
 * bear being run twice.
 */
#include "game/vip/event/VipPoleDanceBossEvent.h"

#include "engine/base/Random.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/boss/nag/BossNagState.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/guests/dancers/ActorStripGirlIdleState.h"
#include "game/guests/dancers/ActorStripGirlIdleVipState.h"
#include "game/minigames/events/EventOverlays.h"
#include "game/player/camera/CameraService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/items/tools/ToolPickupService.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/world/WorldButton.h"
#include "game/progress/save/SaveService.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/vip/minigame/VipTargetMinigame.h"
#include "game/vip/presentation/VipCameraRotator.h"
#include "game/vip/presentation/VipRoomCanvas.h"
#include "game/vip/skins/DancerSkinRandomizer.h"

namespace fernwick {
namespace {

/// Walks of the boss to a spot of the show, the first included, before he goes on from wherever he stands.
constexpr int BossWalks = 3;
/// Metres, on the floor, within which he stands on a spot of the show. A walk that reaches its spot settles him
/// within a few centimetres of it, so anything wider takes a walk cut short in his last stride for an arrival.
constexpr float BossArrival = 0.1f;

}  // namespace

void VipPoleDanceBossEvent::Describe(Schema<VipPoleDanceBossEvent>& schema) {
    using Self = VipPoleDanceBossEvent;
    schema.Extends<ScriptedEvent>()
        .Required("dancer", &Self::_dancer)
        .Required("boss", &Self::_boss)
        .Required("bossEntryPoint", &Self::_bossEntryPoint)
        .Required("bossScoldPoint", &Self::_bossScoldPoint)
        .Required("bossHomePoint", &Self::_bossHomePoint)
        .Field("dancerDancePoint", &Self::_dancerDancePoint)
        .Required("vipRoomArea", &Self::_vipRoomArea)
        .Required("player", &Self::_player)
        .Field("lookAtButton", &Self::_lookAtButton)
        .Required("vipCamera", &Self::_vipCamera)
        .Required("vipCameraRotator", &Self::_vipCameraRotator)
        .Required("minigame", &Self::_minigame)
        .Field("highScoreFx", &Self::_highScoreFx)
        .Field("uiOverlay", &Self::_uiOverlay)
        .Field("questPanel", &Self::_questPanel)
        .Field("vipRoomCanvas", &Self::_vipRoomCanvas)
        .Field("useButton", &Self::_useButton)
        .Field("exitButton", &Self::_exitButton)
        .Field("vipLights", &Self::_vipLights)
        .Required("pickupType", &Self::_pickupType)
        .Field("dancerSkinRandomizer", &Self::_dancerSkinRandomizer)
        .Field("bossDancesChance", &Self::_bossDancesChance)
        .Field("roomDancer", &Self::_roomDancer);
}

void VipPoleDanceBossEvent::Inject(Container& services) {
    ScriptedEvent::Inject(services);
    services.Fill(_handsGrabber, _playerMovement, _cameraService, _toolPickupService, _heldItemProvider, _saveService,
                  _pickupPooling);
}

// A tool that the pool cannot make is a content error; the show then goes on with an empty hand.
void VipPoleDanceBossEvent::Start() {
    _toolAvailable = _pickupPooling->CanMake(_pickupType);
    if (!_toolAvailable)
        Log::Error("{}: pickupType: the pickup pool has no template of type {}", Owner().Path(), _pickupType.Name());
}

void VipPoleDanceBossEvent::OnEnable() {
    if (_lookAtButton) ListenWhileEnabled(_lookAtButton, &WorldButton::OnPress, &ScriptedEvent::Play);
}

// An actor in one of these states has been drawn into something else, and the show gives up its
// hold on them.
bool VipPoleDanceBossEvent::IsInterruptState(int stateId) {
    switch (ActorStates(stateId)) {
        case ActorStates::Knockout:
        case ActorStates::ActorPanicRun:
        case ActorStates::ActorFight:
        case ActorStates::ActorLiesCries: return true;
        default: return false;
    }
}

void VipPoleDanceBossEvent::PlaceAt(Actor& actor, const SceneObject& point) {
    actor.Owner().SetPosition(point.Position());
    actor.Owner().SetRotation(point.Rotation());
    SceneObject& moveable = actor.MoveableTransform();
    // The part that moves may be a separate object. It is placed after the owner, because moving
    // the owner would carry along a part that hangs below it.
    if (&moveable != &actor.Owner()) {
        moveable.SetPosition(point.Position());
        moveable.SetRotation(point.Rotation());
    }
}

void VipPoleDanceBossEvent::StopWalking(Actor& actor) {
    if (const Ref<LocomotionAnimatorModule> locomotion = actor.TryGetModule<LocomotionAnimatorModule>())
        locomotion->Stop();
}

Routine VipPoleDanceBossEvent::WalkTo(Actor& actor, SceneObject& point) {
    const Ref<LocomotionAnimatorModule> locomotion = actor.TryGetModule<LocomotionAnimatorModule>();
    // Without locomotion the walk ends at once, and the caller goes on as if the actor had
    // arrived.
    if (!locomotion) co_return;
    co_await locomotion->MoveTo(point, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, true);
}

// The event walks the boss while he idles at his post, and a round of that idling which ends with nothing left for
// him to do moves him on to his next activity, which ends the walk where he is: once a walk is over, he is set idling
// afresh and walked on from there.
Routine VipPoleDanceBossEvent::WalkBossOn(SceneObject& point, std::function<bool()> isInterrupted) {
    const Ref<LocomotionAnimatorModule> locomotion = _boss->TryGetModule<LocomotionAnimatorModule>();
    // The caller has already made the first walk, so the count starts at 1 and allows two more.
    // Arrival and interruption are checked before each of them, so a boss who is already there
    // does not set off again.
    for (int walk = 1; walk < BossWalks && locomotion && !isInterrupted() && !locomotion->IsNear(point, BossArrival);
         ++walk) {
        if (_bossStateMachine) _bossStateMachine->ChangeState(ActorStates::IdleBossStanding);
        // The fresh idling gets a frame to settle before the walk begins.
        co_await NextFrame();
        co_await WalkTo(*_boss, point);
    }
}

// The dance state walks to its own idle point; for the show that point is the one at the VIP pole.
void VipPoleDanceBossEvent::MoveDancePointFor(const Ref<ActorStripGirlIdleState>& dance) {
    if (!dance || !_dancerDancePoint) return;
    const Ref<SceneObject> target = dance->TargetPoint();
    if (!target) return;
    // The state's own point object is moved rather than replaced, and it keeps this place after
    // the show.
    target->SetPosition(_dancerDancePoint->Position());
    target->SetRotation(_dancerDancePoint->Rotation());
}

void VipPoleDanceBossEvent::ChangeStateLogged(StateMachineModule& machine, ActorStates state, std::string_view who) {
    try {
        machine.ChangeState(state);
    } catch (const std::exception& error) {
        Log::Error("{}: the VIP show could not send the {} to state {}: {}", Owner().Path(), who, int(state),
                   error.what());
        // Logging adds who was sent where; the error still goes on to the caller.
        throw;
    }
}

Routine VipPoleDanceBossEvent::OnPlay() {
    // The right hand is emptied before EnterPresentation picks up the show's tool.
    _handsGrabber->Drop(HandType::Right, false, false);
    if (_lookAtButton) _lookAtButton->Owner().SetActive(false);
    // Cleared here as well as in the minigame loop, since a stop before the loop begins makes
    // OnStop report this score.
    _sessionBestScore = 0;
    _minigame->EndSession();
    StepRoomDancerAside(true);

    const float draw = Random::Range(0.0f, 100.0f);
    // The chance is in percent: at 25, draws below 25 let the boss dance, and at 0 no draw does.
    if (draw < _bossDancesChance) {
        co_await RunBossDanceScenario();
    } else {
        if (_dancerSkinRandomizer) _dancerSkinRandomizer->Randomize();
        co_await RunDancerScenario();
    }

    // The dancer's scenario may have left the presentation already, in which case this does
    // nothing.
    ExitPresentation();
    if (_lookAtButton) _lookAtButton->Owner().SetActive(true);
    ResetActors();
}

Routine VipPoleDanceBossEvent::RunBossDanceScenario() {
    Actor& boss = *_boss;
    // An earlier walk has to end first, or it could carry him away from the entry point.
    StopWalking(boss);
    PlaceAt(boss, *_bossEntryPoint);
    co_await NextFrame();

    EnterPresentation();
    _bossStateMachine = boss.TryGetModule<StateMachineModule>();
    const Ref<ActorStripGirlIdleState> dance =
        _bossStateMachine
            ? _bossStateMachine->GetStateById(int(ActorStates::IdleStripDanceMinigame)).As<ActorStripGirlIdleState>()
            : nullptr;
    MoveDancePointFor(dance);
    // Without a dance point of its own, the show takes place at the entry.
    SceneObject& dancePoint = _dancerDancePoint ? *_dancerDancePoint : *_bossEntryPoint;
    co_await WalkTo(boss, dancePoint);
    co_await WalkBossOn(dancePoint, [] { return false; });

    if (_bossStateMachine) _bossStateMachine->ChangeState(ActorStates::IdleStripDanceMinigame);
    // This scenario watches for no interruption, so the loop runs until the power is gone or the
    // show is stopped.
    co_await RunMinigameLoop([] { return false; });

    if (_bossStateMachine) _bossStateMachine->ChangeState(ActorStates::IdleBossStanding);
    co_await WalkTo(boss, *_bossEntryPoint);
    co_await WalkBossOn(*_bossEntryPoint, [] { return false; });
    if (const Ref<LocomotionAnimatorModule> locomotion = boss.TryGetModule<LocomotionAnimatorModule>())
        locomotion->MoveTo(*_bossHomePoint, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, true);
}

Routine VipPoleDanceBossEvent::RunDancerScenario() {
    Actor& dancer = *_dancer;
    Actor& boss = *_boss;
    // Shown where she comes in; her modules wake with her, so her walking is stopped once they have.
    PlaceAt(dancer, *_bossEntryPoint);
    dancer.Owner().SetActive(true);
    co_await NextFrame();
    StopWalking(dancer);
    // Placed a second time, because she may have moved in the frame in which her modules woke.
    PlaceAt(dancer, *_bossEntryPoint);

    EnterPresentation();
    _bossStateMachine = boss.TryGetModule<StateMachineModule>();
    _dancerStateMachine = dancer.TryGetModule<StateMachineModule>();
    _danceState =
        _dancerStateMachine
            ? _dancerStateMachine->GetStateById(int(ActorStates::IdleStripDanceMinigame)).As<ActorStripGirlIdleState>()
            : nullptr;
    MoveDancePointFor(_danceState);

    // The flags are cleared before the handlers go in, so that nothing from an earlier show counts
    // and nothing from this one is lost.
    _danceStarted = _bossInterrupted = _dancerInterrupted = false;
    if (_danceState) {
        // Subscribed before she is sent to dance, so that a dance which starts at once is still
        // noticed. Each handler has a flag that tells UnsubscribeActorEvents what there is to
        // remove.
        _danceState->OnDanceStarted.Add(this, &VipPoleDanceBossEvent::HandleDanceStarted);
        _danceHandlerInstalled = true;
    }
    if (_bossStateMachine) {
        _bossStateMachine->StateChanged.Add(this, &VipPoleDanceBossEvent::HandleBossStateChanged);
        _bossHandlerInstalled = true;
    }
    if (_dancerStateMachine) {
        _dancerStateMachine->StateChanged.Add(this, &VipPoleDanceBossEvent::HandleDancerStateChanged);
        _dancerHandlerInstalled = true;
    }

    if (!_dancerInterrupted && _dancerStateMachine)
        ChangeStateLogged(*_dancerStateMachine, ActorStates::IdleStripDanceMinigame, "dancer");
    const Ref<LocomotionAnimatorModule> dancerLocomotion = dancer.TryGetModule<LocomotionAnimatorModule>();
    // Read afresh on each check, as the walk may get stuck well after it began.
    const auto keptFromThePole = [&] { return dancerLocomotion && dancerLocomotion->IsGoingNowhere(); };
    co_await Until([&] { return _danceStarted || _bossInterrupted || _dancerInterrupted || keptFromThePole(); });
    // Hemmed in on her way to the pole for good, she gives the dance up and the show is off, as though she had been
    // taken away: no game, no scolding, and she leaves the room.
    if (!_danceStarted && !_bossInterrupted && !_dancerInterrupted && keptFromThePole()) {
        Log::Info("{}: the dancer could not get to the pole; the show is off", Owner().Path());
        if (_dancerStateMachine) ChangeStateLogged(*_dancerStateMachine, ActorStates::ReturnToFirstState, "dancer");
        StopWalking(dancer);
        // Raising this flag makes the loop below end on its first pass and skips the whole
        // scolding part.
        _dancerInterrupted = true;
    }

    if (_danceState && _danceHandlerInstalled) {
        _danceState->OnDanceStarted.Remove(this, &VipPoleDanceBossEvent::HandleDanceStarted);
        _danceHandlerInstalled = false;
    }
    // With an interruption already raised, the loop opens and closes the session without a single
    // tick, and still gives the player back their movement.
    co_await RunMinigameLoop([this] { return _bossInterrupted || _dancerInterrupted; });

    // An interrupted boss is given no further orders; OnPlay does the rest of the cleanup.
    if (_bossInterrupted) co_return;
    if (!_dancerInterrupted) {
        StopWalking(boss);
        // He starts from the entry, so that he is seen walking in.
        PlaceAt(boss, *_bossEntryPoint);
        co_await NextFrame();

        const Ref<LocomotionAnimatorModule> bossLocomotion = boss.TryGetModule<LocomotionAnimatorModule>();
        // Both walks are started before either is awaited, so the boss comes in while the dancer
        // leaves.
        const RoutineHandle bossWalk = bossLocomotion
                                           ? bossLocomotion->MoveTo(*_bossScoldPoint, LocomotionType::Default,
                                                                    PathfindingType::OnStart, true, false, -1, true)
                                           : RoutineHandle();
        if (_dancerStateMachine) ChangeStateLogged(*_dancerStateMachine, ActorStates::ReturnToFirstState, "dancer");
        const RoutineHandle dancerWalk = dancerLocomotion
                                             ? dancerLocomotion->MoveTo(*_bossEntryPoint, LocomotionType::Default,
                                                                        PathfindingType::OnStart, true, false, -1, true)
                                             : RoutineHandle();
        co_await bossWalk;
        co_await WalkBossOn(*_bossScoldPoint, [this] { return _bossInterrupted; });

        if (_bossStateMachine) {
            // Set before the change of state, so that the nagging is already stationary when it
            // begins.
            if (const Ref<BossNagState> nag =
                    _bossStateMachine->GetStateById(int(ActorStates::ActorBossNag)).As<BossNagState>())
                nag->SetStationaryNag(true);
            ChangeStateLogged(*_bossStateMachine, ActorStates::ActorBossNag, "boss");
        }
        // The presentation ends before the scolding does: the wait below lasts until the player
        // walks out, and for that they need their own camera and controls.
        ExitPresentation();
        co_await dancerWalk;

        // A dancer who was interrupted on her way out stays in sight.
        if (!_dancerInterrupted) dancer.Owner().SetActive(false);

        // The bounds are taken once, before the wait, so later changes to the area do not affect
        // it.
        const Bounds room = _vipRoomArea->GetWorldBounds();
        co_await Until(
            [this, room] { return !room.Contains(_player->Position()) || _bossInterrupted || _dancerInterrupted; });
        if (_bossInterrupted) co_return;
    }

    // Reached after the scolding, and also straight from the game when just the dancer was
    // interrupted.
    if (_bossStateMachine) _bossStateMachine->ChangeState(ActorStates::IdleBossStanding);
    co_await NextFrame();
    if (const Ref<LocomotionAnimatorModule> locomotion = boss.TryGetModule<LocomotionAnimatorModule>())
        locomotion->MoveTo(*_bossHomePoint, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, true);
}

Routine VipPoleDanceBossEvent::RunMinigameLoop(std::function<bool()> isInterrupted) {
    _sessionBestScore = 0;
    _recordCelebrated = false;
    // Read before the game starts, so that the celebration compares with the record as it stood
    // then.
    const int previousBest = _saveService->GetVipMinigameHighScore();
    _minigame->BeginSession();
    // The use button works from EnterPresentation on, so it may already be held when the session
    // begins; without this, that press would not count until it was repeated.
    _minigame->SetUsing(_useHeld);
    if (_vipRoomCanvas) {
        _vipRoomCanvas->SetBestScore(previousBest);
        _vipRoomCanvas->SetScore(0);
        _vipRoomCanvas->SetPower(_minigame->Power());
    }
    _powerDepleted = false;
    _minigame->OnPowerDepleted.Add(this, &VipPoleDanceBossEvent::HandlePowerDepleted);
    _powerHandlerInstalled = true;

    while (true) {
        // Checked ahead of the tick. If the power runs out during a tick, that tick's score is
        // still counted and shown before the loop ends on the next frame.
        if (_powerDepleted || isInterrupted()) {
            _minigame->OnPowerDepleted.Remove(this, &VipPoleDanceBossEvent::HandlePowerDepleted);
            _powerHandlerInstalled = false;
            _minigame->EndSession();
            FinalizeBestScore();
            _playerMovement->SetCanMove(true);
            co_return;
        }
        _minigame->Tick(Time::DeltaTime());
        const int score = _minigame->Score();
        // The best is kept apart from the current score, so a score that falls again takes nothing
        // away from it.
        _sessionBestScore = std::max(_sessionBestScore, score);
        // Plays once a session and only for a score above the record: with a record of 40, a 40
        // passes quietly and a 41 sets it off.
        if (!_recordCelebrated && _sessionBestScore > previousBest && _highScoreFx) {
            _recordCelebrated = true;
            _highScoreFx->Play();
        }
        if (_vipRoomCanvas) {
            _vipRoomCanvas->SetScore(score);
            _vipRoomCanvas->SetPower(_minigame->Power());
        }
        co_await NextFrame();
    }
}

void VipPoleDanceBossEvent::FinalizeBestScore() {
    _saveService->TrySetVipMinigameHighScore(_sessionBestScore);
    // The board shows what the save holds after the attempt, which need not be this session's
    // score.
    if (_vipRoomCanvas) _vipRoomCanvas->SetBestScore(_saveService->GetVipMinigameHighScore());
}

void VipPoleDanceBossEvent::EnterPresentation() {
    // A second call would add the button handlers again and pick up another tool.
    if (_presentationActive) return;
    _presentationActive = true;
    // Forgets a hold left from an earlier show, whose release may have come after the handlers
    // were gone.
    _useHeld = false;
    _playerMovement->SetCanMove(false);
    _cameraService->EnterEvent(_vipCamera);
    _vipCameraRotator->SetActive(true);
    if (_vipLights) _vipLights->SetActive(true);
    SetWorldOverlaysVisible(_uiOverlay, _questPanel, nullptr, false);
    if (_toolAvailable) _toolPickupService->Pickup(_pickupType, _heldItem);
    if (_vipRoomCanvas) {
        _vipRoomCanvas->Show();
        _vipRoomCanvas->SetBestScore(_saveService->GetVipMinigameHighScore());
        _vipRoomCanvas->SetScore(0);
        // No session has begun yet, so the gauge shows the fill that a game starts with.
        _vipRoomCanvas->SetPower(_minigame->StartPowerFill());
    }
    if (_useButton) {
        _useButton->OnPointerDownAction.Add(this, &VipPoleDanceBossEvent::HandleUseDown);
        _useButton->OnPointerUpAction.Add(this, &VipPoleDanceBossEvent::HandleUseUp);
    }
    if (_exitButton) _exitButton->OnClick.Add(this, &VipPoleDanceBossEvent::HandleExitClicked);
}

void VipPoleDanceBossEvent::ExitPresentation() {
    // Called from the dancer's scenario, from the end of OnPlay and from OnStop; the first call
    // does the work and the others fall through.
    if (!_presentationActive) return;
    _presentationActive = false;
    _playerMovement->SetCanMove(true);
    _cameraService->ExitEvent(_vipCamera);
    _vipCameraRotator->SetActive(false);
    _minigame->SetUsing(false);
    _minigame->EndSession();
    // Still installed when the show was stopped in the middle of a game, as the loop then did not
    // reach its own removal.
    if (_powerHandlerInstalled) {
        _minigame->OnPowerDepleted.Remove(this, &VipPoleDanceBossEvent::HandlePowerDepleted);
        _powerHandlerInstalled = false;
    }
    // The button may still be down, and its release will no longer be heard once the handlers are
    // removed. The tool is stopped here, while it is still in hand.
    if (const Ref<IUsable> usable = _heldItemProvider->HeldUsable()) usable->StopUse();
    if (_vipLights) _vipLights->SetActive(false);
    if (_exitButton) _exitButton->OnClick.Remove(this, &VipPoleDanceBossEvent::HandleExitClicked);
    if (_useButton) {
        _useButton->OnPointerDownAction.Remove(this, &VipPoleDanceBossEvent::HandleUseDown);
        _useButton->OnPointerUpAction.Remove(this, &VipPoleDanceBossEvent::HandleUseUp);
    }
    if (_vipRoomCanvas) _vipRoomCanvas->Hide();
    if (_heldItem) _toolPickupService->Release(*_heldItem);
    // Cleared so that a later show without a tool does not release this one again.
    _heldItem = nullptr;
    SetWorldOverlaysVisible(_uiOverlay, _questPanel, nullptr, true);
}

void VipPoleDanceBossEvent::HandleUseDown() {
    _useHeld = true;
    _minigame->SetUsing(true);
    // The game and the tool are told separately, so the game also works with an empty hand.
    if (const Ref<IUsable> usable = _heldItemProvider->HeldUsable()) usable->BeginUse();
}

void VipPoleDanceBossEvent::HandleUseUp() {
    _useHeld = false;
    _minigame->SetUsing(false);
    if (const Ref<IUsable> usable = _heldItemProvider->HeldUsable()) usable->StopUse();
}

void VipPoleDanceBossEvent::HandleExitClicked() { RequestStop(); }

void VipPoleDanceBossEvent::OnStop() {
    GuardRestore("VipPoleDanceBossEvent", [this] {
        // The score is saved first, so that leaving early keeps what was reached.
        FinalizeBestScore();
        ExitPresentation();
        if (_lookAtButton) _lookAtButton->Owner().SetActive(true);
        ResetActors();
    });
}

void VipPoleDanceBossEvent::HandleBossStateChanged(int, int next) {
    // The flag stays up even if he recovers; it is lowered when the next dancer scenario starts.
    if (IsInterruptState(next)) _bossInterrupted = true;
}

void VipPoleDanceBossEvent::HandleDancerStateChanged(int, int next) {
    if (IsInterruptState(next)) _dancerInterrupted = true;
}

void VipPoleDanceBossEvent::UnsubscribeActorEvents() {
    if (_bossHandlerInstalled && _bossStateMachine)
        _bossStateMachine->StateChanged.Remove(this, &VipPoleDanceBossEvent::HandleBossStateChanged);
    if (_dancerHandlerInstalled && _dancerStateMachine)
        _dancerStateMachine->StateChanged.Remove(this, &VipPoleDanceBossEvent::HandleDancerStateChanged);
    if (_danceHandlerInstalled && _danceState)
        _danceState->OnDanceStarted.Remove(this, &VipPoleDanceBossEvent::HandleDanceStarted);
    // Lowering the flags lets this run again without removing anything twice.
    _bossHandlerInstalled = _dancerHandlerInstalled = _danceHandlerInstalled = false;
}

void VipPoleDanceBossEvent::ResetActors() {
    // Done first, so that the state changes below no longer reach the show's handlers.
    UnsubscribeActorEvents();
    const Ref<StateMachineModule> bossMachine = _boss->TryGetModule<StateMachineModule>();
    // A boss who is knocked out, fighting or otherwise taken up stays where he is and keeps his
    // state.
    if (!bossMachine || !IsInterruptState(bossMachine->CurrentStateID())) {
        StopWalking(*_boss);
        PlaceAt(*_boss, *_bossHomePoint);
        if (bossMachine) bossMachine->ChangeState(ActorStates::IdleBossStanding);
    }
    // After the boss's own dance she may never have been shown, and then there is nothing to put
    // away.
    if (_dancer->Owner().IsActiveSelf()) {
        const Ref<StateMachineModule> dancerMachine = _dancer->TryGetModule<StateMachineModule>();
        if (!dancerMachine || !IsInterruptState(dancerMachine->CurrentStateID())) _dancer->Owner().SetActive(false);
    }
    StepRoomDancerAside(false);
}

// While the show is on, the room's own dancer steps away from her pole to the room's corner, where she may take a
// call; afterwards she goes back and takes up her routine from its start.
void VipPoleDanceBossEvent::StepRoomDancerAside(bool aside) {
    // Asking for the side she is already on does nothing, so cleanup that runs twice does not
    // restart her routine.
    if (!_roomDancer || _roomDancerAside == aside) return;
    const Ref<StateMachineModule> machine = _roomDancer->TryGetModule<StateMachineModule>();
    if (!machine) return;
    const Ref<ActorStripGirlIdleVipState> show =
        machine->GetStateById(int(ActorStates::IdleStripDanceVip)).As<ActorStripGirlIdleVipState>();
    _roomDancerAside = aside;
    // The hold is set or lifted even when she is interrupted; it is just the change of state below
    // that is left out, so as not to pull her out of what happened to her.
    if (show) show->SetHeldOff(aside);
    if (IsInterruptState(machine->CurrentStateID())) return;
    if (!aside) {
        machine->ChangeState(ActorStates::ReturnToFirstState);
        return;
    }
    machine->EnterActivityOf(ActorStates::GoToTypePoint);
}

}  // namespace fernwick
