#include "game/minigames/boxing/BoxingEvent.h"
#include "soak/purposes/SetPiece.h"

namespace fernwick::soak {
namespace {

/// Starts the boxing machine at its stand, waiting out the advertisement, and punches three times whenever the marker
/// has slid a moment; half the time it leaves after the first punch, saying yes to the question.
class Boxing final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _event = FindComponent<BoxingEvent>();
        if (!_event || _event->IsPlaying()) return false;
        _leaveEarly = bot.Random().Range(0, 2) == 0;
        return true;
    }

    float Patience() const override { return 120; }

    std::optional<Vec3> Where() const override { return _start.Where(); }

    Progress Step(Bot& bot) override {
        if (const std::optional<Progress> starting = _start.Begin(bot, _event)) return *starting;
        test::Player& player = bot.Player();
        for (const double until = Time::Real() + StepSeconds; _event && _event->IsPlaying();) {
            if (_leaveEarly && _punches == 1) {
                static_cast<void>(LeaveThroughPanel(player, "Boxing/Event/Panel", _event));
                break;
            }
            if (Time::Real() >= until) return Progress::Going;
            // The marker slides a moment before each punch.
            if (!_waitingSince) _waitingSince = Time::Real();
            const Progress ready = WaitAStep(player, *_waitingSince, 8, [&] {
                return !_event || !_event->IsPlaying() || _event->IsAcceptingInput();
            });
            if (ready != Progress::Done) return ready;
            _waitingSince.reset();
            if (!_event || !_event->IsPlaying()) break;
            player.Wait(bot.Random().Range(0.2f, 1.2f));
            player.Tap("Boxing/Event/Panel/Hit");
            ++_punches;
            player.Wait(0.5f);
        }
        _start.LookAway(bot);
        return _event && !_event->IsPlaying() ? Progress::Done : Progress::GivenUp;
    }

private:
    Ref<BoxingEvent> _event;
    SetPieceStart _start{"Boxing/Button", "event_boxing"};
    /// Since when it has waited for the marker to take a punch.
    std::optional<double> _waitingSince;
    int _punches = 0;
    bool _leaveEarly = false;
};

const RegisterPurpose<Boxing> registered("boxing");

}  // namespace
}  // namespace fernwick::soak
