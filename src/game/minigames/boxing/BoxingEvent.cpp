/*
 * Runs a boxing session as a chain of coroutines: OnPlay takes over the view, plays the attempts,
 * settles the record and puts the world back. RunAttempt moves the marker and waits for a tap,
 * ResolvePunch starts the swing, and HandleHit scores it when the gloves report the impact. The
 * button handlers leave flags for the routines to poll, and the pending fields carry a punch's
 * result from tap to impact. RestoreWorldState undoes EnterWorldState, whether the session runs
 * out, is left or is stopped.
 */
#include "game/minigames/boxing/BoxingEvent.h"

#include <cmath>

#include "engine/camera/CameraImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Text.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/rig/HandsVisuals.h"
#include "game/minigames/boxing/BoxingBag.h"
#include "game/minigames/boxing/BoxingConfig.h"
#include "game/minigames/boxing/BoxingHands.h"
#include "game/minigames/boxing/BoxingModePanel.h"
#include "game/minigames/events/EventOverlays.h"
#include "game/player/camera/CameraService.h"
#include "game/player/world/WorldButton.h"
#include "game/progress/save/SaveService.h"

namespace fernwick {

void BoxingEvent::Describe(Schema<BoxingEvent>& schema) {
    using Self = BoxingEvent;
    schema.Extends<ScriptedEvent>()
        .Required("config", &Self::config)
        .Required("boxingCamera", &Self::boxingCamera)
        .Field("shakeImpulseSource", &Self::shakeImpulseSource)
        .Field("uiOverlay", &Self::uiOverlay)
        .Field("questPanel", &Self::questPanel)
        .Required("enterButton", &Self::enterButton)
        .Required("panel", &Self::panel)
        .Required("hands", &Self::hands)
        .Required("bag", &Self::bag)
        .Field("highScoreFx", &Self::highScoreFx)
        .Field("scoreText", &Self::scoreText)
        .Field("bestScoreText", &Self::bestScoreText)
        .Field("scorePunchScale", &Self::scorePunchScale);
}

void BoxingEvent::Inject(Container& services) {
    ScriptedEvent::Inject(services);
    services.Fill(_cameraService, _handsVisuals, _handsGrabber, _saveService);
}

int BoxingEvent::LoadHighScore() const {
    // With nothing higher saved, the configured value is the one to beat: on the defaults a first
    // total of 190 is not saved as a record.
    return std::max(_saveService->GetBoxingHighScore(), config->InitialHighScore());
}

void BoxingEvent::Start() {
    _highScore = LoadHighScore();
    panel->SetHighScore(_highScore);
    SetMachineBest(_highScore);
    SetMachineScore(0);
}

void BoxingEvent::OnEnable() { ListenWhileEnabled(enterButton, &WorldButton::OnPress, &ScriptedEvent::Play); }

Routine BoxingEvent::OnPlay() {
    _exitRequested = false;
    // Cleared before EnterWorldState touches anything, so that a stop from here on does restore
    // the world.
    _restored = false;
    _recordCelebrated = false;
    _sessionTotal = 0;
    EnterWorldState();
    _highScore = LoadHighScore();
    panel->SetHighScore(_highScore);
    panel->SetCurrentScore(0);
    panel->SetAttemptsLeft(config->AttemptsPerSession());
    panel->SetZone(0.5f, config->GetMargin(0), config->GetMediumMargin(0));
    panel->SetSliderNormalized(0);
    SetMachineBest(_highScore);
    SetMachineScore(0);
    // Gives the camera a frame to begin its blend; tested at once, IsBlending could still be false
    // and the wait would fall through.
    co_await NextFrame();
    co_await While([this] { return _cameraService->IsBlending(); });
    if (!_exitRequested) {
        hands->Owner().SetActive(true);
        hands->PlayIdle();
    }
    co_await Seconds(config->EnterSettleDelay());
    bag->GetReady();
    co_await Seconds(config->BagGetReadyDuration());
    for (int i = 0; i < config->AttemptsPerSession(); ++i) {
        if (_exitRequested) {
            RestoreWorldState();
            co_return;
        }
        co_await RunAttempt(i);
        // With three attempts this shows 2, 1 and 0; the pause below is skipped after the last.
        panel->SetAttemptsLeft(config->AttemptsPerSession() - 1 - i);
        if (!_exitRequested && i < config->AttemptsPerSession() - 1) co_await Seconds(config->BetweenAttemptsDelay());
    }
    // An exit during the last attempt leaves the loop in the ordinary way, so it is tested once
    // more before the record can be saved.
    if (!_exitRequested) co_await Finalize();
    RestoreWorldState();
}

Routine BoxingEvent::RunAttempt(int i) {
    const float center = config->GetRandomCenter(i);
    const float speed = config->GetSlideSpeed(i);
    const Curve& curve = config->GetMovementCurve();
    _slideTime = 0;
    _slidePosition = 0;
    _tapped = false;
    panel->SetZone(center, config->GetMargin(i), config->GetMediumMargin(i));
    panel->SetSliderNormalized(0);
    hands->PlayIdle();
    // The bag may still be swinging back from the last punch; the exit test keeps a request from
    // waiting on it.
    co_await Until([this] { return bag->IsReady() || _exitRequested; });
    if (_exitRequested) co_return;
    panel->ShowPowerBar();
    _acceptingInput = true;
    for (;;) {
        // The tap is handled before the marker advances, so the punch is judged at the position
        // last put on the bar. If an exit was requested as well, no punch is thrown.
        if (_tapped) {
            _acceptingInput = false;
            if (!_exitRequested) co_await ResolvePunch(_slidePosition, center, i);
            co_return;
        }
        if (_exitRequested) {
            _acceptingInput = false;
            co_return;
        }
        // Scaled by speed, the time counts bar lengths travelled: 0.5 gives 0.5, 1.5 gives 0.5 on
        // the way back and 2.3 gives 0.3 on the next trip, before the curve bends it.
        _slideTime += Time::DeltaTime() * speed;
        // Back and forth: a triangle wave over two bar lengths.
        const float wrapped = _slideTime - 2 * std::floor(_slideTime / 2);
        _slidePosition = curve.Evaluate(1 - std::abs(wrapped - 1));
        panel->SetSliderNormalized(_slidePosition);
        co_await NextFrame();
    }
}

Routine BoxingEvent::ResolvePunch(float value, float center, int i) {
    // The pending fields must be complete before Punch is called, since HandleHit reads them at
    // the impact.
    _pendingTier = config->ClassifyHit(value, center, i);
    _pendingStrength =
        _pendingTier == BoxingHitTier::Super ? 1 : BoxingConfig::ComputeStrength(value, center, config->GetMargin(i));
    _pendingScore = config->ComputeScore(_pendingStrength);
    _pendingFrom = _sessionTotal;
    _hitLanded = false;
    // The flag keeps the handler from being added twice, and listening starts before the swing so
    // that the impact can't be missed.
    if (!std::exchange(_handlingHit, true)) hands->OnHit.Add(this, &BoxingEvent::HandleHit);
    hands->Punch(_pendingTier);
    while (!_hitLanded) {
        if (_exitRequested) {
            // HandleHit normally removes itself; for a swing given up before its impact, that has
            // to happen here.
            hands->OnHit.Remove(this, &BoxingEvent::HandleHit);
            _handlingHit = false;
            co_return;
        }
        co_await NextFrame();
    }
    co_await panel->WaitForScoreAnim();
}

void BoxingEvent::HandleHit() {
    hands->OnHit.Remove(this, &BoxingEvent::HandleHit);
    _handlingHit = false;
    _hitLanded = true;
    panel->HidePowerBar();
    bag->React(_pendingStrength);
    if (_pendingTier == BoxingHitTier::Super && shakeImpulseSource) shakeImpulseSource->GenerateImpulse();
    // _pendingFrom was taken before this addition: after 190, a punch of 333 counts up from 190 to
    // 523.
    _sessionTotal += _pendingScore;
    OnSessionScoreChanged(_sessionTotal);
    panel->AnimateScore(_pendingFrom, _sessionTotal);
    AnimateMachineScore(_pendingFrom, _sessionTotal);
    TryCelebrateRecord(_sessionTotal);
}

Routine BoxingEvent::Finalize() {
    // A total that only equals the best is no record.
    if (_sessionTotal > _highScore) {
        _highScore = _sessionTotal;
        _saveService->TrySetBoxingHighScore(_sessionTotal);
        panel->SetHighScore(_highScore);
        SetMachineBest(_highScore);
        panel->ShowNewRecord(_sessionTotal);
    } else {
        panel->ShowFinal(_sessionTotal);
    }
    co_await Seconds(config->FinalDisplayDuration());
}

void BoxingEvent::TryCelebrateRecord(int total) {
    // _highScore keeps the old best until Finalize, so without the flag each later punch would
    // celebrate again. With a best of 200, totals of 250 and 400 play the effect once.
    if (_recordCelebrated || total <= _highScore) return;
    _recordCelebrated = true;
    if (highScoreFx) highScoreFx->Play();
}

void BoxingEvent::HandleHitPressed() {
    // A press while no marker is sliding is dropped, not saved up for the next attempt.
    if (_acceptingInput) _tapped = true;
}

void BoxingEvent::HandleExitClicked() {
    RequestExit([self = Ref<BoxingEvent>(this)] {
        if (self) self->_exitRequested = true;
    });
}

void BoxingEvent::SetMachineScore(int value) {
    // Padded to three digits: 7 shows as 007, and a longer number is not cut.
    if (scoreText) scoreText->SetText(fmt::format("{:03d}", value));
}

void BoxingEvent::SetMachineBest(int value) {
    if (bestScoreText) bestScoreText->SetText(fmt::format("{:03d}", value));
}

void BoxingEvent::AnimateMachineScore(int from, int to) {
    _machineScoreSequence.Kill();
    const float duration = config->ScoreAnimDuration();
    Sequence sequence =
        Tweens::NewSequence(&Owner()).Append(Tweens::Value(this, float(from), float(to), duration, [this](float value) {
                                                 SetMachineScore(static_cast<int>(std::nearbyint(value)));
                                             }).SetEase(config->ScoreCountCurve()));
    if (scoreText) sequence.Join(Tweens::PunchScale(scoreText->Owner(), Vec3(scorePunchScale), duration, 1, 1));
    _machineScoreSequence = sequence;
}

void BoxingEvent::EnterWorldState() {
    if (_handsGrabber->IsGrabbed()) _handsGrabber->Drop();
    _handsVisuals->SetVisible(false);
    _cameraService->EnterEvent(boxingCamera);
    SetWorldOverlaysVisible(uiOverlay, questPanel, enterButton, false);
    bag->ResetToIdle();
    panel->Show();
    panel->HidePowerBar();
    panel->OnHitPressed.Add(this, &BoxingEvent::HandleHitPressed);
    panel->OnExitClicked.Add(this, &BoxingEvent::HandleExitClicked);
}

void BoxingEvent::RestoreWorldState() {
    // The end of OnPlay and OnStop can both come here, and the second finds the flag set and
    // leaves. It starts out true, so a stop before any game changes nothing.
    if (std::exchange(_restored, true)) return;
    _acceptingInput = false;
    GuardRestore("BoxingEvent", [this] {
        _machineScoreSequence.Kill();
        // A punch cut short must not land in the next game as well.
        hands->OnHit.Remove(this, &BoxingEvent::HandleHit);
        _handlingHit = false;
        bag->ResetToIdle();
        hands->Owner().SetActive(false);
        panel->OnHitPressed.Remove(this, &BoxingEvent::HandleHitPressed);
        panel->OnExitClicked.Remove(this, &BoxingEvent::HandleExitClicked);
        panel->Hide();
        _handsVisuals->SetVisible(true);
        _cameraService->ExitEvent(boxingCamera);
        SetWorldOverlaysVisible(uiOverlay, questPanel, enterButton, true);
    });
}

}  // namespace fernwick
