/*
 * Runs one session of the booth game as a coroutine: the world goes into event mode, the desk's
 * controls are armed, and the note controller is ticked each frame until an exit is asked for.
 * Input travels from a control through HandleInteracted to the note controller, whose events come
 * back here as highlights, success effects and reports of the player's performance.
 * RestoreWorldState undoes both the world changes and the subscriptions; the end of OnPlay and
 * OnStop both lead to it, and _restored lets it work once for each session.
 */
#include "game/minigames/dj/DjBoothEvent.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/framework/Actor.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/rig/HandsVisuals.h"
#include "game/minigames/dj/DjModePanel.h"
#include "game/minigames/dj/DjNoteController.h"
#include "game/minigames/events/EventOverlays.h"
#include "game/minigames/events/EventPerformers.h"
#include "game/player/camera/CameraService.h"
#include "game/player/world/WorldButton.h"
#include "game/progress/save/SaveService.h"

namespace fernwick {

// The panel and the note controller are dereferenced without a check, so they have to stay
// required. The enter button, the eye target, the record effect and single empty slots in the
// control lists are tested before use and may be left out.
void DjBoothEvent::Describe(Schema<DjBoothEvent>& schema) {
    using Self = DjBoothEvent;
    schema.Extends<ScriptedEvent>()
        .Field("boothActors", &Self::_boothActors)
        .Field("playerEyeTarget", &Self::_playerEyeTarget)
        .Required("djCamera", &Self::_djCamera)
        .Field("uiOverlay", &Self::_uiOverlay)
        .Field("questPanel", &Self::_questPanel)
        .Required("panel", &Self::_panel)
        .Field("enterButton", &Self::_enterButton)
        .Field("buttons", &Self::_buttons)
        .Field("knobs", &Self::_knobs)
        .Field("discs", &Self::_discs)
        .Required("noteController", &Self::noteController)
        .Field("highScoreFx", &Self::_highScoreFx)
        .Field("initialHighscore", &Self::_initialHighscore)
        .Field("djActor", &Self::_djActor)
        .Field("djLeaveState", &Self::_djLeaveState)
        .Field("djReturnState", &Self::_djReturnState);
}

void DjBoothEvent::Inject(Container& services) {
    ScriptedEvent::Inject(services);
    services.Fill(_cameraService, _handsVisuals, _saveService, _handsGrabber);
}

void DjBoothEvent::OnEnable() {
    if (_enterButton) ListenWhileEnabled(_enterButton, &WorldButton::OnPress, &ScriptedEvent::Play);
}

void DjBoothEvent::Start() {
    _highscore = LoadHighScore();
    _panel->SetHighScore(_highscore);
}

// The larger of the two counts: with 300 saved and an initial best of 500 the result is 500, so a
// session of 400 is neither celebrated nor saved.
int DjBoothEvent::LoadHighScore() { return std::max(_saveService->GetDjHighScore(), _initialHighscore); }

Routine DjBoothEvent::OnPlay() {
    // _restored has to be false before EnterWorldState runs, or a stop during the short wait below
    // would leave the hands hidden and the event camera on.
    _exitRequested = _restored = _recordCelebrated = false;
    _sessionBestScore = 0;
    EnterWorldState();
    _highscore = LoadHighScore();
    _panel->SetHighScore(_highscore);
    _panel->SetCurrentScore(0);
    co_await Seconds(0.25f);

    ArmControls();
    _panel->OnExitClicked.Add(this, &DjBoothEvent::HandleExitClicked);
    // The listeners go in before the first Tick, which can already raise request events.
    noteController->OnRequestStarted.Add(this, &DjBoothEvent::HandleRequestStarted);
    noteController->OnRequestEnded.Add(this, &DjBoothEvent::HandleRequestEnded);
    noteController->OnNoteClaimed.Add(this, &DjBoothEvent::HandleNoteClaimed);
    noteController->OnNoteMissed.Add(this, &DjBoothEvent::HandleNoteMissed);
    noteController->BeginSession();

    while (!_exitRequested) {
        noteController->Tick(Time::DeltaTime());
        _sessionBestScore = std::max(_sessionBestScore, noteController->Score());
        // The record must be beaten, not equalled: with a best of 500 and 100 points a claim, the
        // effect plays at 600. The flag holds it to one burst, as the condition stays true for the
        // rest of the session.
        if (!_recordCelebrated && _sessionBestScore > _highscore && _highScoreFx) {
            _recordCelebrated = true;
            _highScoreFx->Play();
        }
        _panel->SetCurrentScore(noteController->Score());
        co_await NextFrame();
    }
    // The best is stored only on this path. A session cut short through OnStop goes straight to
    // the restore and leaves it as it was.
    FinalizeSession();
    RestoreWorldState();
}

// Each Add here has its Remove in RestoreWorldState. A control added to one loop needs the other
// too, or the next session would subscribe it again.
void DjBoothEvent::ArmControls() {
    for (const Ref<DjPressButton>& button : _buttons) {
        if (!button) continue;
        button->SetArmed(true);
        button->OnInteracted.Add(this, &DjBoothEvent::HandleInteracted);
    }
    for (const Ref<DjKnobControl>& knob : _knobs) {
        if (!knob) continue;
        knob->SetArmed(true);
        knob->OnInteracted.Add(this, &DjBoothEvent::HandleInteracted);
        knob->SetRequestHighlight(false);
    }
    for (const Ref<DjScratchSurface>& disc : _discs) {
        if (!disc) continue;
        disc->SetEnabled(true);
        disc->OnInteracted.Add(this, &DjBoothEvent::HandleInteracted);
        disc->SetRequestHighlight(false);
    }
}

void DjBoothEvent::FinalizeSession() {
    if (_sessionBestScore <= _highscore) return;
    _highscore = _sessionBestScore;
    _saveService->TrySetDjHighScore(_sessionBestScore);
    _panel->SetHighScore(_highscore);
}

void DjBoothEvent::HandleExitClicked() {
    // The callback only raises the flag, and the loop in OnPlay then ends by itself, so the score
    // is stored before the world is restored. It tests self because RequestExit chooses when to
    // run it.
    RequestExit([self = Ref<DjBoothEvent>(this)] {
        if (self) self->_exitRequested = true;
    });
}

void DjBoothEvent::HandleInteracted(DjControlType controlType, float intensity) {
    // Only the control types that can answer a request go on to the note controller; anything else
    // worked on the desk ends here.
    switch (controlType) {
        case DjControlType::Pitch:
        case DjControlType::Volume:
        case DjControlType::Speed:
        case DjControlType::ScratchLeft:
        case DjControlType::ScratchRight: noteController->RegisterInteraction(controlType, intensity); break;
        default: break;
    }
}

// The type is that of the control the player worked, as RegisterInteraction passes it on, so the
// effect plays on that control.
void DjBoothEvent::HandleNoteClaimed(DjControlType controlType) {
    _onPlayerPerformed(PerformanceType::Positive);
    PlaySuccessEffect(controlType);
}

void DjBoothEvent::HandleNoteMissed() { _onPlayerPerformed(PerformanceType::Negative); }

// Every knob and disc of the type is set, so two controls that share a type glow together. Press
// buttons take no part.
void DjBoothEvent::ApplyRequestHighlight(DjControlType requestType, bool highlighted) {
    for (const Ref<DjKnobControl>& knob : _knobs) {
        if (knob && knob->ControlType() == requestType) knob->SetRequestHighlight(highlighted);
    }
    for (const Ref<DjScratchSurface>& disc : _discs) {
        if (disc && disc->ControlType() == requestType) disc->SetRequestHighlight(highlighted);
    }
}

void DjBoothEvent::PlaySuccessEffect(DjControlType controlType) {
    for (const Ref<DjKnobControl>& knob : _knobs) {
        if (knob && knob->ControlType() == controlType) knob->PlaySuccessEffect();
    }
    for (const Ref<DjScratchSurface>& disc : _discs) {
        if (disc && disc->ControlType() == controlType) disc->PlaySuccessEffect();
    }
}

void DjBoothEvent::EnterWorldState() {
    // The right hand lets go before the hands are hidden. This drop is the one step here that
    // RestoreWorldState does not reverse.
    _handsGrabber->Drop(HandType::Right, false, false);
    _handsVisuals->SetVisible(false);
    _cameraService->EnterEvent(_djCamera);
    SetWorldOverlaysVisible(_uiOverlay, _questPanel, _enterButton, false);
    _panel->Show();
    SendPerformerOff(_djActor, _djLeaveState);
    if (_playerEyeTarget) SetWatchersTarget(_boothActors, _playerEyeTarget);
}

void DjBoothEvent::RestoreWorldState() {
    // The flag starts true, so a stop before the first play changes nothing, and a second call
    // after a finished session returns at once.
    if (std::exchange(_restored, true)) return;
    GuardRestore("DjBoothEvent", [this] {
        // The session ends while the listeners are still attached, because EndSession raises
        // OnRequestEnded for a request that is still glowing. The loops below clear the highlights
        // again in any case.
        noteController->EndSession();
        noteController->OnRequestStarted.Remove(this, &DjBoothEvent::HandleRequestStarted);
        noteController->OnRequestEnded.Remove(this, &DjBoothEvent::HandleRequestEnded);
        noteController->OnNoteClaimed.Remove(this, &DjBoothEvent::HandleNoteClaimed);
        noteController->OnNoteMissed.Remove(this, &DjBoothEvent::HandleNoteMissed);
        _handsVisuals->SetVisible(true);
        _panel->OnExitClicked.Remove(this, &DjBoothEvent::HandleExitClicked);
        for (const Ref<DjPressButton>& button : _buttons) {
            if (!button) continue;
            button->SetArmed(false);
            button->OnInteracted.Remove(this, &DjBoothEvent::HandleInteracted);
        }
        for (const Ref<DjKnobControl>& knob : _knobs) {
            if (!knob) continue;
            knob->OnInteracted.Remove(this, &DjBoothEvent::HandleInteracted);
            knob->SetArmed(false);
            knob->SetRequestHighlight(false);
        }
        for (const Ref<DjScratchSurface>& disc : _discs) {
            if (!disc) continue;
            disc->OnInteracted.Remove(this, &DjBoothEvent::HandleInteracted);
            disc->SetEnabled(false);
            disc->SetRequestHighlight(false);
        }
        SetWatchersTarget(_boothActors, nullptr);
        BringPerformerBack(_djActor, _djReturnState);
        _cameraService->ExitEvent(_djCamera);
        _panel->Hide();
        SetWorldOverlaysVisible(_uiOverlay, _questPanel, _enterButton, true);
    });
}

}  // namespace fernwick
