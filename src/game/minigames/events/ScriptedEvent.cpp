/*
 * Wraps a derived event's routine in the steps that the events share. Play() starts Run(), which
 * suppresses hints and advertisement breaks, enters the activity, awaits OnPlay() and then undoes
 * the suppressions. Stop() is the other way out: it ends the routine and does the same cleanup
 * itself, so a step added to Run() may need a counterpart in both endings.
 */
#include "game/minigames/events/ScriptedEvent.h"

#include "game/guests/fights/FightCreator.h"
#include "game/hud/ads/InterstitialService.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/player/pause/IExitConfirmation.h"
#include "game/progress/activity/MinigameActivityService.h"
#include "game/publisher/OrswayConfig.h"

namespace fernwick {

void ScriptedEvent::Describe(Schema<ScriptedEvent>& schema) { schema.Field("playOnce", &ScriptedEvent::_playOnce); }

void ScriptedEvent::Inject(Container& services) {
    services.Fill(_hintTargeter, _fightCreator, _exitConfirmation, _interstitialService, _minigameActivity);
}

void ScriptedEvent::Play() {
    if (_isPlaying || (_playOnce && _hasPlayed)) return;
    _routine = StartRoutine(Run());
}

Routine ScriptedEvent::Run() {
    _isPlaying = true;
    BeginSuppressions();
    _fightCreator->StopAllFightsAgainstPlayer();
    _minigameActivity->Enter();
    OnStarted();
    co_await OnPlay();

    // State is cleared before OnCompleted is raised, so a listener already sees the event as
    // finished and may call Play() again, unless it is play-once.
    _isPlaying = false;
    _minigameActivity->Exit();
    _routine = {};
    _hasPlayed = true;
    EndSuppressions();
    OnCompleted();
}

void ScriptedEvent::Stop() {
    if (!_isPlaying) return;
    // The routine is ended before OnStop() restores the world, so OnPlay() can't go on changing it
    // afterwards.
    _routine.Stop();
    _routine = {};
    _isPlaying = false;
    _minigameActivity->Exit();
    EndSuppressions();
    OnStop();
    OnStopped();
}

void ScriptedEvent::BeginSuppressions() {
    // The flag pairs the calls: one begin for each end, however often these methods run.
    if (!_hintsSuppressed) {
        _hintsSuppressed = true;
        _hintTargeter->BeginHintSuppression();
    }
    if (!OrswayConfig::RemoteConfig().AllowsInterstitialIn(EventName())) _interstitialService->Disable(EventName());
}

void ScriptedEvent::EndSuppressions() {
    if (_hintsSuppressed) {
        _hintsSuppressed = false;
        _hintTargeter->EndHintSuppression();
    }
    // Always: the remote list may have changed while the event ran.
    _interstitialService->Enable(EventName());
}

void ScriptedEvent::RequestExit(std::function<void()> onConfirmed) {
    _exitConfirmation->Request(std::move(onConfirmed));
}

void ScriptedEvent::RequestStop() {
    // The Ref is tested when the answer comes, as the event may be gone by then.
    RequestExit([self = Ref<ScriptedEvent>(this)] {
        if (self) self->Stop();
    });
}

void ScriptedEvent::GuardRestore(std::string_view className, const std::function<void()>& restore) {
    try {
        // Exceptions derived from std::exception end here, so the caller goes on to its remaining
        // steps, such as raising OnStopped.
        restore();
    } catch (const std::exception& error) {
        Log::Error("{} restore failed: {}", className, error.what());
    }
}

}  // namespace fernwick
