/*
 * Runs a drums session from taking over the stage to handing it back. OnPlay() changes the world,
 * connects pads, rhythm controller and panel, then ticks the controller once a frame until a
 * failure or a confirmed exit sets _exitRequested. Pad taps go straight to the controller, and its
 * judgments come back through HandleJudged(). RestoreWorldState() is the counterpart of that
 * setup, reached as the last step of OnPlay() or through OnStop() when the event is cut short.
 */
#include "game/minigames/drums/DrumsEvent.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/framework/Actor.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/rig/HandsVisuals.h"
#include "game/minigames/drums/DrumRhythmController.h"
#include "game/minigames/drums/DrumTapSurface.h"
#include "game/minigames/drums/DrumsModePanel.h"
#include "game/minigames/events/EventOverlays.h"
#include "game/minigames/events/EventPerformers.h"
#include "game/player/camera/CameraService.h"
#include "game/player/world/WorldButton.h"
#include "game/progress/save/SaveService.h"

namespace fernwick {

void DrumsEvent::Describe(Schema<DrumsEvent>& schema) {
    using Self = DrumsEvent;
    // The Required references are used below without a null test; the optional ones are tested
    // before use, here or in the helpers they are passed to.
    schema.Extends<ScriptedEvent>()
        .Field("boothActors", &Self::_boothActors)
        .Field("playerEyeTarget", &Self::_playerEyeTarget)
        .Required("drumsCamera", &Self::_drumsCamera)
        .Field("uiOverlay", &Self::_uiOverlay)
        .Field("questPanel", &Self::_questPanel)
        .Required("modePanel", &Self::_modePanel)
        .Field("enterButton", &Self::_enterButton)
        .Field("tapSurfaces", &Self::_tapSurfaces)
        .Required("rhythmController", &Self::_rhythmController)
        .Field("highScoreFx", &Self::_highScoreFx)
        .Field("initialHighscore", &Self::_initialHighscore)
        .Field("gameOverDisplaySeconds", &Self::_gameOverDisplaySeconds)
        .Field("perfectColor", &Self::_perfectColor)
        .Field("goodColor", &Self::_goodColor)
        .Field("missColor", &Self::_missColor)
        .Field("drummerActor", &Self::_drummerActor)
        .Field("drummerLeaveState", &Self::_drummerLeaveState)
        .Field("drummerReturnState", &Self::_drummerReturnState)
        .Required("defaultDrums", &Self::defaultDrums)
        .Required("gameDrums", &Self::gameDrums);
}

void DrumsEvent::Inject(Container& services) {
    // The base call fills the services that ScriptedEvent uses around OnPlay(), so it can't be
    // dropped.
    ScriptedEvent::Inject(services);
    services.Fill(_cameraService, _handsVisuals, _saveService, _handsGrabber);
}

void DrumsEvent::OnEnable() {
    if (_enterButton) ListenWhileEnabled(_enterButton, &WorldButton::OnPress, &ScriptedEvent::Play);
}

void DrumsEvent::Start() {
    defaultDrums->SetActive(true);
    gameDrums->SetActive(false);
    _highscore = LoadHighScore();
    _modePanel->SetHighScore(_highscore);
}

// The larger of the two wins: a saved 300 with an initial 500 gives 500, so a session must beat
// 500 to count as a record.
int DrumsEvent::LoadHighScore() { return std::max(_saveService->GetDrumsHighScore(), _initialHighscore); }

Routine DrumsEvent::OnPlay() {
    _sessionBestScore = 0;
    // Clearing _restored before the world changes lets a stop during the wait below undo
    // EnterWorldState().
    _exitRequested = _restored = _failed = _recordCelebrated = false;
    EnterWorldState();
    // Read again for each play, so a best that changed since Start() is the one to beat.
    _highscore = LoadHighScore();
    _modePanel->SetHighScore(_highscore);
    _modePanel->SetCurrentScore(0);
    _modePanel->SetCombo(0, 1);
    _modePanel->SetAccuracy(100);
    // The session has not begun yet, so the full allowance is shown here; RefreshPanel() switches
    // to the misses remaining.
    _modePanel->SetMisses(_rhythmController->MaxMisses());
    co_await Seconds(0.25f);

    // Pads are armed only after the short wait, so presses during it do nothing.
    for (const Ref<DrumTapSurface>& pad : _tapSurfaces) {
        if (!pad) continue;
        pad->SetArmed(true);
        pad->OnPadTapped.Add(_rhythmController.Get(), &DrumRhythmController::OnPadTapped);
    }
    // Connected before BeginSession(), so nothing the session raises from its start on goes
    // unheard.
    _rhythmController->OnJudged.Add(this, &DrumsEvent::HandleJudged);
    _rhythmController->OnFailed.Add(this, &DrumsEvent::HandleFailed);
    _modePanel->OnExitClicked.Add(this, &DrumsEvent::HandleExitClicked);
    _rhythmController->BeginSession();

    // The flag is tested between frames: when it is set during Tick(), that pass still counts its
    // score and refreshes the panel before the loop ends.
    while (!_exitRequested) {
        _rhythmController->Tick(Time::DeltaTime());
        _sessionBestScore = std::max(_sessionBestScore, _rhythmController->Score());
        // _highscore stays fixed during the loop, so the comparison is with the best from before
        // the session. With a best of 500, a score of 500 does nothing and 510 plays the effect,
        // once per session.
        if (!_recordCelebrated && _highscore < _sessionBestScore) {
            _recordCelebrated = true;
            if (_highScoreFx) _highScoreFx->Play();
        }
        RefreshPanel();
        co_await NextFrame();
    }
    // The controller is no longer ticked here; the panel and its "GAME OVER" stay up until the
    // restore below. A confirmed exit skips this wait.
    if (_failed) co_await Seconds(_gameOverDisplaySeconds);

    // A tie is not saved. The save belongs to the routine's own ending: Stop() ends the routine
    // and goes to OnStop(), which only restores the world.
    if (_sessionBestScore > _highscore) {
        _highscore = _sessionBestScore;
        _saveService->TrySetDrumsHighScore(_sessionBestScore);
        _modePanel->SetHighScore(_highscore);
    }
    RestoreWorldState();
}

void DrumsEvent::RefreshPanel() {
    _modePanel->SetCurrentScore(_rhythmController->Score());
    _modePanel->SetCombo(_rhythmController->Combo(), _rhythmController->Multiplier());
    _modePanel->SetAccuracy(_rhythmController->AccuracyPercent());
    _modePanel->SetMisses(_rhythmController->MissesRemaining());
}

void DrumsEvent::HandleJudged(DrumJudgment judgment) {
    switch (judgment) {
        case DrumJudgment::Perfect:
            // Perfect and Good are the same to listeners of this event; the difference shows only
            // in the panel's word and colour.
            _onPlayerPerformed(PerformanceType::Positive);
            _modePanel->FlashJudgment("PERFECT", _perfectColor);
            break;
        case DrumJudgment::Good:
            _onPlayerPerformed(PerformanceType::Positive);
            _modePanel->FlashJudgment("GOOD", _goodColor);
            break;
        case DrumJudgment::Miss:
            _onPlayerPerformed(PerformanceType::Negative);
            _modePanel->FlashJudgment("MISS", _missColor);
            break;
    }
}

void DrumsEvent::HandleFailed() {
    _failed = true;
    _exitRequested = true;
    _modePanel->FlashJudgment("GAME OVER", _missColor);
}

void DrumsEvent::HandleExitClicked() {
    // The answer may come later, so the callback holds a Ref and tests it before use. It sets the
    // flag rather than calling Stop(), so OnPlay() leaves its loop and still saves a record.
    RequestExit([self = Ref<DrumsEvent>(this)] {
        if (self) self->_exitRequested = true;
    });
}

// RestoreWorldState() has to reverse what is changed here, so a step added to one usually needs
// its counterpart in the other.
void DrumsEvent::EnterWorldState() {
    gameDrums->SetActive(true);
    defaultDrums->SetActive(false);
    // The right hand is emptied before the hands are hidden.
    _handsGrabber->Drop(HandType::Right, false, false);
    _handsVisuals->SetVisible(false);
    _cameraService->EnterEvent(_drumsCamera);
    SetWorldOverlaysVisible(_uiOverlay, _questPanel, _enterButton, false);
    _modePanel->Show();
    SendPerformerOff(_drummerActor, _drummerLeaveState);
    if (_playerEyeTarget) SetWatchersTarget(_boothActors, _playerEyeTarget);
}

void DrumsEvent::RestoreWorldState() {
    // The exchange returns the old value while setting the flag, so a second call does nothing,
    // and neither does one before the first play, as _restored starts out true. It is set before
    // the work, so a restore that throws is not repeated.
    if (std::exchange(_restored, true)) return;
    GuardRestore("DrumsEvent", [this] {
        _rhythmController->EndSession();
        _rhythmController->OnJudged.Remove(this, &DrumsEvent::HandleJudged);
        _rhythmController->OnFailed.Remove(this, &DrumsEvent::HandleFailed);
        _handsVisuals->SetVisible(true);
        _modePanel->OnExitClicked.Remove(this, &DrumsEvent::HandleExitClicked);
        for (const Ref<DrumTapSurface>& pad : _tapSurfaces) {
            if (!pad) continue;
            pad->SetArmed(false);
            // Must name the same target and method as the Add() in OnPlay(); a connection left
            // behind would meet a second one at the next play.
            pad->OnPadTapped.Remove(_rhythmController.Get(), &DrumRhythmController::OnPadTapped);
        }
        SetWatchersTarget(_boothActors, nullptr);
        BringPerformerBack(_drummerActor, _drummerReturnState);
        _cameraService->ExitEvent(_drumsCamera);
        _modePanel->Hide();
        SetWorldOverlaysVisible(_uiOverlay, _questPanel, _enterButton, true);
        gameDrums->SetActive(false);
        defaultDrums->SetActive(true);
    });
}

}  // namespace fernwick
