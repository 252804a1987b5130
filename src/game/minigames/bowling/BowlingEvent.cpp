/*
 * Runs a session of bowling as a chain of coroutines: OnPlay sets the scene and calls RunThrow for
 * each ball, which puts the ball in the hand, waits for aim and charge, launches, and then waits
 * for the lane's result. The throw button and the lane report through handlers that only set flags
 * and a count, which the coroutines look at when they resume. EnterWorldState takes over the
 * camera, the overlays and the hooks, and RestoreWorldState gives them back, both at the normal
 * end and on a stop. The best score is written in Finalize alone.
 */
#include "game/minigames/bowling/BowlingEvent.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/base/Random.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/minigames/bowling/BowlingAimArrow.h"
#include "game/minigames/bowling/BowlingConfig.h"
#include "game/minigames/bowling/ball/BowlingBall.h"
#include "game/minigames/bowling/lane/BowlingLogic.h"
#include "game/minigames/bowling/lane/BowlingSkittle.h"
#include "game/minigames/events/EventOverlays.h"
#include "game/minigames/events/PlayAreaJunk.h"
#include "game/minigames/panel/BowlingModePanel.h"
#include "game/minigames/panel/PanelText.h"
#include "game/player/camera/CameraService.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/world/WorldButton.h"
#include "game/progress/save/SaveService.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

namespace {
// LaneText returns a reference, so it needs a string that outlives the call when there is no text
// object.
const std::string NoText;
}  // namespace

void BowlingEvent::Describe(Schema<BowlingEvent>& schema) {
    using Self = BowlingEvent;
    schema.Extends<ScriptedEvent>()
        .Required("bowlingCamera", &Self::_bowlingCamera)
        .Field("uiOverlay", &Self::_uiOverlay)
        .Required("questPanel", &Self::_questPanel)
        .Field("enterButton", &Self::_enterButton)
        .Field("throwButton", &Self::_throwButton)
        .Field("modePanel", &Self::_modePanel)
        .Field("bowlingLogic", &Self::_bowlingLogic)
        .Required("ball", &Self::_ball)
        .Field("aimArrow", &Self::_aimArrow)
        .Required("playArea", &Self::_playArea)
        .Required("config", &Self::config)
        .Required("powerSlider", &Self::_powerSlider)
        .Field("scoreTmp", &Self::_scoreTmp)
        .Field("scoreContainer", &Self::_scoreContainer)
        .Field("highScoreFx", &Self::_highScoreFx)
        .Required("throwAnimationClip", &Self::_throwAnimationClip)
        .Field("bowlingActorArea", &Self::_bowlingActorArea);
}

void BowlingEvent::Inject(Container& services) {
    ScriptedEvent::Inject(services);
    services.Fill(_cameraService, _playerAnimatorService, _handsGrabber, _actorsContainer, _distanceCheckSystem,
                  _saveService);
}

// The configured score is a floor: with nothing saved and a floor of 30, a session has to reach 31
// to count as a record.
int BowlingEvent::LoadHighScore() const {
    return std::max(_saveService ? _saveService->GetBowlingHighScore() : 0, config->InitialHighscore());
}

void BowlingEvent::Start() {
    _highscore = LoadHighScore();
    ShowIdleHighScore();
}

void BowlingEvent::OnEnable() {
    if (_enterButton) ListenWhileEnabled(_enterButton, &WorldButton::OnPress, &ScriptedEvent::Play);
}

const std::string& BowlingEvent::LaneText() const { return _scoreTmp ? _scoreTmp->GetText() : NoText; }

Routine BowlingEvent::OnPlay() {
    // Cleared before anything is changed, so that a stop at any later point finds something to
    // undo.
    _restored = false;
    _score = 0;
    _recordCelebrated = false;
    _highscore = LoadHighScore();
    RemoveJunkFromArea();
    EnterWorldState();
    if (_bowlingLogic) {
        _bowlingLogic->ResetThrowedBallsCount();
        if (static_cast<int>(_bowlingLogic->ActiveSkittles().size()) < config->TotalPins())
            co_await _bowlingLogic->ResetSkittles();
    }
    // Counted after the reset, so the pins really on the lane set the size of a full rack. The
    // configured number stands in when there is no lane or it reports none.
    const int standing = _bowlingLogic ? static_cast<int>(_bowlingLogic->ActiveSkittles().size()) : 0;
    _runtimeTotalPins = standing > 0 ? standing : config->TotalPins();
    _lastActiveCount = _runtimeTotalPins;
    ShowText("");
    if (_modePanel) {
        _modePanel->SetHighScore(_highscore);
        _modePanel->SetCurrentScore(0);
        _modePanel->SetThrowsLeft(config->TotalThrows());
    }
    co_await Seconds(0.25f);
    int throwsSinceReset = 0;
    for (int i = 0; i < config->TotalThrows(); ++i) {
        co_await RunThrow();
        ++throwsSinceReset;
        if (_modePanel) _modePanel->SetThrowsLeft(config->TotalThrows() - 1 - i);
        // No fresh rack is waited for after the last ball; the session goes straight to its final
        // score.
        if (i == config->TotalThrows() - 1) break;
        const bool strike = _lastResultActive < 1;
        // With 2 throws per reset, the third ball meets fresh pins, and the count starts again
        // from 0 with each rack.
        if (strike || throwsSinceReset >= config->ThrowsPerReset()) {
            co_await EnsureFreshPins(strike);
            throwsSinceReset = 0;
        }
    }
    co_await Finalize();
    RestoreWorldState();
}

// Scores reach the save only in Finalize, so a stop before that leaves the saved best as it was.
void BowlingEvent::OnStop() {
    if (_bowlingLogic) {
        _bowlingLogic->CancelReset();
        // A reset cut short with the rack put away would leave the pins hidden and still for good.
        _bowlingLogic->FinishInterruptedReset();
    }
    RestoreWorldState();
}

// Waits out a reset already under way before asking for another. After a strike it asks for none
// and only waits. Either way the next throw is scored against a full rack.
Routine BowlingEvent::EnsureFreshPins(bool strikeHappened) {
    if (!_bowlingLogic) co_return;
    co_await While([this] { return _bowlingLogic->IsResetingSkittles(); });
    if (!strikeHappened) co_await _bowlingLogic->ResetSkittles();
    _lastActiveCount = _runtimeTotalPins;
}

Routine BowlingEvent::RunThrow() {
    co_await PrepareBall();
    // The flags are cleared before _waitingForThrow opens the button's handler, and only after
    // PrepareBall, so a press made while the ball is still being put in the hand does not count.
    // Clearing _resultReceived forgets a result already taken for an earlier throw.
    _throwButtonHeld = false;
    _throwPressDetected = false;
    _waitingForThrow = true;
    _resultReceived = false;
    _charge = 0;
    _chargeTime = 0;
    _powerSlider->SetFillAmount(0);
    if (_aimArrow) _aimArrow->BeginAim();
    // Waits on the press rather than on the button being held: a quick tap may be over before this
    // resumes. The charging loop is then skipped, and the ball leaves with a charge of 0.
    co_await Until([this] { return _throwPressDetected; });

    Vec3 direction = Owner().Forward();
    Vec3 origin = _ball->Rigidbody() ? _ball->Rigidbody()->Position() : _ball->Owner().Position();
    if (_aimArrow) {
        _aimArrow->Lock();
        direction = _aimArrow->LockedDirection();
        origin = _aimArrow->LaunchOrigin();
    }
    // The meter swings up and down for as long as the button is held.
    while (_throwButtonHeld) {
        // At a rate of 0.8 the meter is full after 1.25 seconds and empty again after 2.5. With a
        // turbo threshold of 0.8, letting go between about 1 and 1.5 seconds gives turbo.
        _chargeTime += Time::DeltaTime() * config->ChargeRate();
        const float r = std::fmod(_chargeTime, 2.0f);
        _charge = 1 - std::abs(r - 1);
        _powerSlider->SetFillAmount(Clamp01(_charge));
        co_await NextFrame();
    }
    if (_aimArrow) _aimArrow->Hide();
    _waitingForThrow = false;
    co_await ExecuteThrow(direction, origin, _charge);

    // Should no result come in time, the count from before the throw stands, and the throw scores
    // nothing.
    int standing = _lastActiveCount;
    for (float left = config->ResultTimeout();;) {
        // Looked at before the time left, so a result that arrives in the last frame still counts.
        if (_resultReceived) {
            standing = _lastResultActive;
            break;
        }
        if (left <= 0) break;
        left -= Time::DeltaTime();
        co_await NextFrame();
    }
    const int fallen = CommitScore(standing);
    ShowReactionPhrase(fallen, standing);
    if (_modePanel) _modePanel->SetCurrentScore(_score);
    // _highscore keeps its value from the start of the session until Finalize, so the score stays
    // above it once it has passed it; the flag limits the effect to one play a session.
    if (!_recordCelebrated && _score > _highscore) {
        _recordCelebrated = true;
        if (_highScoreFx) _highScoreFx->Play();
    }
    OnSessionScoreChanged(_score);
    co_await Seconds(config->PhraseFadeDelay());
    co_await WaitUntilReady();
}

// The ball is taken only when its own reset is over, and whatever the hand holds is dropped first
// to make room for it. The pause at the end lets the grab settle before the aim begins.
Routine BowlingEvent::PrepareBall() {
    if (!_ball) co_return;
    co_await While([this] { return _ball->IsInResetProgress; });
    if (_handsGrabber->IsGrabbed()) _handsGrabber->Drop(HandType::Right, false, false);
    if (const Ref<Pickup> pickup = _ball->GetPickup()) _handsGrabber->Grab(pickup->MainGrip(), HandType::Right);
    co_await Seconds(config->GrabSettleDelay());
}

Routine BowlingEvent::ExecuteThrow(Vec3 direction, Vec3 launchOrigin, float chargeNormalized) {
    if (!_ball) co_return;
    // The charge scales the launch between the smallest share and the whole. With a share of 0.2,
    // a charge of 0.5 gives 0.6, which turns a force of 10.5 and 2 into 6.3 along the lane and 1.2
    // up.
    const float multiplier =
        config->MinChargeMultiplier() + (1 - config->MinChargeMultiplier()) * Clamp01(chargeNormalized);
    const Vec2 force = config->BallThrowForce() * multiplier;
    if (_throwAnimationClip) _playerAnimatorService->PlayThrowAnimation(_throwAnimationClip);
    co_await Seconds(config->ThrowDelay());
    // The hand lets go after the delay that follows the start of the swing, and before the body is
    // placed and given its speed.
    _handsGrabber->Drop(HandType::Right, false, false);
    const Ref<RigidBody> body = _ball->Rigidbody();
    if (!body) co_return;
    // Only the place across and along the lane comes from the arrow; the ball keeps the height at
    // which it was let go.
    body->SetPosition({launchOrigin.x, body->Position().y, launchOrigin.z});
    body->SetAngularVelocity(Vec3(0));
    Vec3 flat(direction.x, 0, direction.z);
    // A direction whose level part is shorter than 0.01 is too near the vertical to normalize
    // reliably, so the event's own forward is used.
    flat = LengthSquared(flat) < 1e-4f ? Owner().Forward() : Normalized(flat);
    // Set at once rather than added for the next step: the ball, which ends its turbo when it is slow, could look at
    // its speed before that step and find it still at rest.
    body->SetVelocity(flat * force.x + Vector::Up * force.y);
    if (chargeNormalized >= config->TurboPowerThreshold()) _ball->ActivateTurbo();
}

// From 9 pins, a throw that leaves 4 scores 5, and the next is measured against 4. If that one
// leaves none, it scores 4 and the count goes back to a full rack. A result above the last count,
// such as 9 after 4, scores all 4 that stood before.
int BowlingEvent::CommitScore(int standing) {
    const int fallen = _lastActiveCount - standing >= 0 ? _lastActiveCount - standing : _lastActiveCount;
    _score += fallen;
    _lastActiveCount = standing < 1 ? _runtimeTotalPins : standing;
    return fallen;
}

// An empty lane comes first in the choice, so clearing the rest with a second ball also draws from
// the strike phrases. An empty list leaves the text as it is.
void BowlingEvent::ShowReactionPhrase(int fallen, int activeRemaining) {
    const std::vector<std::string>& phrases = activeRemaining < 1 ? config->StrikePhrases()
                                              : fallen > 0        ? config->HitPhrases()
                                                                  : config->MissPhrases();
    if (phrases.empty()) return;
    ShowText(phrases[Random::Range(0, static_cast<int>(phrases.size()))]);
}

// Holds the session until both the lane's pins and the ball have finished resetting, so that the
// next step starts from a settled lane.
Routine BowlingEvent::WaitUntilReady() {
    co_await While([this] {
        return (_bowlingLogic && _bowlingLogic->IsResetingSkittles()) || (_ball && _ball->IsInResetProgress);
    });
}

Routine BowlingEvent::Finalize() {
    // Equalling the best is not a record and shows the final score. _highscore is raised here too,
    // so the idle text put up by RestoreWorldState shows the new best.
    if (_score > _highscore) {
        _highscore = _score;
        _saveService->TrySetBowlingHighScore(_score);
        if (_modePanel) _modePanel->SetHighScore(_highscore);
        ShowText(FormatPanelText(config->NewHighscoreFormat(), {_score}));
    } else {
        ShowText(FormatPanelText(config->FinalScoreFormat(), {_score, _highscore}));
    }
    co_await Seconds(config->FinalDisplayDuration());
}

void BowlingEvent::ShowText(std::string_view text) {
    if (!_scoreTmp) return;
    _scoreTmp->SetText(text);
    if (_scoreContainer) _scoreContainer->SetLocalScale(Vec3(1));
}

void BowlingEvent::ShowIdleHighScore() { ShowText(FormatPanelText(config->IdleHighscoreFormat(), {_highscore})); }

// Presses outside a throw's aim and charge are ignored. The release handler has no such test, so
// letting go always ends the charge.
void BowlingEvent::HandleThrowButtonDown() {
    if (!_waitingForThrow) return;
    _throwButtonHeld = true;
    _throwPressDetected = true;
}

void BowlingEvent::HandleThrowButtonUp() { _throwButtonHeld = false; }

void BowlingEvent::HandleExitClicked() { RequestStop(); }

// Only notes the result; RunThrow picks it up in its waiting loop and does the scoring there.
void BowlingEvent::HandleResultGetted(bool, int activeRemaining) {
    _resultReceived = true;
    _lastResultActive = activeRemaining;
}

// Each hook added here has its counterpart in RestoreWorldState; anything new that is taken over
// has to be given back there as well.
void BowlingEvent::EnterWorldState() {
    if (_handsGrabber->IsGrabbed()) _handsGrabber->Drop();
    _cameraService->EnterEvent(_bowlingCamera);
    SetWorldOverlaysVisible(_uiOverlay, _questPanel, _enterButton, false);
    if (_throwButton) {
        _throwButton->OnPointerDownAction.Add(this, &BowlingEvent::HandleThrowButtonDown);
        _throwButton->OnPointerUpAction.Add(this, &BowlingEvent::HandleThrowButtonUp);
    }
    if (_modePanel) {
        _modePanel->Show();
        _modePanel->OnExitClicked.Add(this, &BowlingEvent::HandleExitClicked);
    }
    if (_bowlingLogic) {
        _bowlingLogic->OnResultGetted.Add(this, &BowlingEvent::HandleResultGetted);
        _bowlingLogic->SetLockedForEvent(true);
    }
    EvictActorsInBowlingArea();
    // Those already in the shot state were sent off just above; from here on the handler deals
    // with actors as they walk in. The flag keeps the handler from being registered twice and
    // tells RestoreWorldState whether there is one to remove.
    if (_bowlingActorArea && !_areaHandlerRegistered) {
        _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(_bowlingActorArea->InstanceId(),
                                                              {this, &BowlingEvent::HandleActorEnteredArea});
        _areaHandlerRegistered = true;
    }
    _powerSlider->SetFillAmount(0);
    if (const Ref<Pickup> pickup = _ball->GetPickup()) {
        if (const Ref<ObjectActivityController> activity = pickup->GetObjectActivityController())
            activity->ActivateObject();
        pickup->MarkExternallyHeld();
    }
}

void BowlingEvent::RestoreWorldState() {
    // The first call after OnPlay does the work and later ones return at once. The flag starts out
    // true, so a stop without a session changes nothing.
    if (std::exchange(_restored, true)) return;
    GuardRestore("BowlingEvent", [this] {
        if (_bowlingActorArea && _areaHandlerRegistered) {
            _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(_bowlingActorArea->InstanceId(),
                                                                {this, &BowlingEvent::HandleActorEnteredArea});
            _areaHandlerRegistered = false;
        }
        if (_aimArrow) _aimArrow->Hide();
        _waitingForThrow = false;
        _throwButtonHeld = false;
        if (_throwButton) {
            _throwButton->OnPointerDownAction.Remove(this, &BowlingEvent::HandleThrowButtonDown);
            _throwButton->OnPointerUpAction.Remove(this, &BowlingEvent::HandleThrowButtonUp);
        }
        if (_modePanel) {
            _modePanel->OnExitClicked.Remove(this, &BowlingEvent::HandleExitClicked);
            _modePanel->Hide();
        }
        if (_bowlingLogic) {
            _bowlingLogic->OnResultGetted.Remove(this, &BowlingEvent::HandleResultGetted);
            _bowlingLogic->SetLockedForEvent(false);
        }
        if (_handsGrabber->IsGrabbed()) _handsGrabber->Drop();
        if (const Ref<Pickup> pickup = _ball->GetPickup()) pickup->MarkExternallyReleased();
        _cameraService->ExitEvent(_bowlingCamera);
        SetWorldOverlaysVisible(_uiOverlay, _questPanel, _enterButton, true);
        ShowIdleHighScore();
    });
}

void BowlingEvent::RemoveJunkFromArea() {
    ClearPlayAreaOfJunk(*_playArea, [this](const SceneObject& object) { return IsBowlingObject(object); });
}

// Spares the ball and the lane's pins from the clearing by comparing object addresses. Without a
// lane only the ball is spared; null entries among the pins are passed over.
bool BowlingEvent::IsBowlingObject(const SceneObject& object) const {
    if (_ball && &_ball->Owner() == &object) return true;
    if (!_bowlingLogic) return false;
    return std::ranges::any_of(_bowlingLogic->AllSkittles(),
                               [&](const Ref<BowlingSkittle>& pin) { return pin && &pin->Owner() == &object; });
}

void BowlingEvent::EvictActorsInBowlingArea() {
    for (const Ref<Actor>& actor : _actorsContainer->Actors()) {
        if (actor && ShouldEvict(*actor)) EvictActor(*actor);
    }
}

// Picks only actors whose state machine is in the BowlingShot state; one without a state machine
// is left alone.
bool BowlingEvent::ShouldEvict(const Actor& actor) {
    const Ref<StateMachineModule> machine = actor.TryGetModule<StateMachineModule>();
    return machine && machine->CurrentStateID() == static_cast<int>(ActorStates::BowlingShot);
}

// The state changes only if the machine allows it; an actor whose machine refuses stays in its
// present state.
void BowlingEvent::EvictActor(Actor& actor) const {
    const Ref<StateMachineModule> machine = actor.TryGetModule<StateMachineModule>();
    if (machine && machine->CanChangeTo(config->ActorEvictState())) machine->ChangeState(config->ActorEvictState());
}

// Unlike the pass at the start, this sends off an entering actor whatever state it is in. The
// actor is looked up through the agent's parents, and an agent that belongs to none is ignored.
void BowlingEvent::HandleActorEnteredArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (const Ref<Actor> actor = agent.Owner().GetComponentInParent<Actor>()) EvictActor(*actor);
}

}  // namespace fernwick
