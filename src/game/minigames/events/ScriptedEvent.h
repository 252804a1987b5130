#pragma once

#include <functional>

#include "game/core/Game.h"
#include "game/hud/taskitems/IMinigameEnd.h"

namespace fernwick {

class FightCreator;
class HintTargeter;
class IExitConfirmation;
class InterstitialService;
class MinigameActivityService;

/// A set piece that takes over play for a while: a mini game, the VIP dance. It hides the world's hints, holds back
/// advertisement breaks unless the remote configuration allows them in it, calls off every fight against the player
/// and counts itself among the running events. A derived event gives its name, the routine that plays it (entering
/// its world state, playing, keeping the best, restoring the world as its last step) and what undoes it when it is cut
/// short.
class ScriptedEvent : public Component, public IMinigameEnd {
public:
    static void Describe(Schema<ScriptedEvent>& schema);

    /// Before the event's own routine takes its first step.
    Event<> OnStarted;
    /// The routine ran to its end, after the world was restored.
    Event<> OnCompleted;
    /// Cut short by `Stop`, after `OnStop`.
    Event<> OnStopped;

    Event<>& StoppedEvent() override { return OnStopped; }
    Event<>& CompletedEvent() override { return OnCompleted; }

    /// Its name, the key under which it holds back advertisements, and what the remote list of events that allow
    /// them names.
    virtual std::string_view EventName() const = 0;

    /// Ignored while it plays, and for a play-once event that has been played to its end.
    void Play();
    /// Harmless when it is not playing. A stopped event does not count as played.
    void Stop();
    bool IsPlaying() const { return _isPlaying; }

protected:
    void Inject(Container& services) override;

    virtual Routine OnPlay() = 0;
    /// Restores the world when the event is cut short.
    virtual void OnStop() {}

    /// Asks the player before leaving; `onConfirmed` runs on yes.
    void RequestExit(std::function<void()> onConfirmed);
    /// Asks the player, and stops the event on yes.
    void RequestStop();

    /// Runs a restore, logging a failure as "<class> restore failed: <why>" and skipping what is left of it.
    void GuardRestore(std::string_view className, const std::function<void()>& restore);

private:
    Routine Run();
    void BeginSuppressions();
    void EndSuppressions();

    bool _playOnce = false;  ///< Played to its end once, it can not be played again until the club is loaded anew.

    Ref<HintTargeter> _hintTargeter;
    Ref<FightCreator> _fightCreator;
    Ref<IExitConfirmation> _exitConfirmation;
    Ref<InterstitialService> _interstitialService;
    Ref<MinigameActivityService> _minigameActivity;

    bool _isPlaying = false;
    RoutineHandle _routine;
    bool _hasPlayed = false;
    bool _hintsSuppressed = false;
};

}  // namespace fernwick
