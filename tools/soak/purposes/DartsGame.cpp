#include "game/minigames/darts/DartsEvent.h"
#include "soak/purposes/SetPiece.h"

namespace fernwick::soak {
namespace {

/// Starts the darts game at its stand, waiting out the advertisement, and throws whenever the marker has roamed a
/// moment, to the end; half the time it leaves after a few throws, saying yes to the question.
class DartsGame final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _event = FindComponent<DartsEvent>();
        if (!_event || _event->IsPlaying()) return false;
        _leaveAfter = bot.Random().Range(0, 2) == 0 ? bot.Random().Range(1, 6) : -1;
        return true;
    }

    /// A whole game, with its advertisement, takes about a minute and a half of play.
    float Patience() const override { return 200; }

    std::optional<Vec3> Where() const override { return _start.Where(); }

    Progress Step(Bot& bot) override {
        if (const std::optional<Progress> starting = _start.Begin(bot, _event)) return *starting;
        const Progress played = Play(bot);
        if (played == Progress::Going) return played;
        _start.LookAway(bot);
        return played;
    }

private:
    /// A few throws, or the way out.
    Progress Play(Bot& bot) {
        test::Player& player = bot.Player();
        for (const double until = Time::Real() + StepSeconds; _event && _event->IsPlaying();) {
            if (_leaveAfter >= 0 && _throws >= _leaveAfter)
                return LeaveThroughPanel(player, Panel, _event) ? Progress::Done : Progress::GivenUp;
            if (Time::Real() >= until) return Progress::Going;
            // The marker roams between throws for a few seconds.
            if (!_waitingSince) _waitingSince = Time::Real();
            const Progress ready = WaitAStep(player, *_waitingSince, 8, [&] {
                return !_event || !_event->IsPlaying() || _event->IsWaitingForThrow();
            });
            if (ready == Progress::GivenUp) return static_cast<void>(LeaveThroughPanel(player, Panel, _event)), ready;
            if (ready == Progress::Going) return ready;
            _waitingSince.reset();
            if (!_event || !_event->IsPlaying()) break;
            player.Wait(bot.Random().Range(0.3f, 2.0f));
            player.Tap("Darts/Event/Panel/Throw");
            ++_throws;
            player.Wait(1);
        }
        return Progress::Done;
    }

    static constexpr std::string_view Panel = "Darts/Event/Panel";

    Ref<DartsEvent> _event;
    SetPieceStart _start{"Darts/Button", "event_darts"};
    /// Since when it has waited for the marker to be ready for a throw.
    std::optional<double> _waitingSince;
    int _throws = 0;
    int _leaveAfter = -1;  ///< Throws after which it leaves, or -1 to play to the end.
};

const RegisterPurpose<DartsGame> registered("darts_game");

}  // namespace
}  // namespace fernwick::soak
