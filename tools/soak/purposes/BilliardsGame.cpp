#include "game/minigames/billiards/aim/BilliardAimConfig.h"
#include "game/minigames/billiards/aim/BilliardAimController.h"
#include "game/minigames/billiards/game/BilliardEvent.h"
#include "soak/purposes/SetPiece.h"

namespace fernwick::soak {
namespace {

/// Starts the billiards game at its stand, waiting out the advertisement, and plays a few shots: a drag to turn the
/// aim some way, then the shoot button held for a while; then it leaves, saying yes to the question.
class BilliardsGame final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _event = FindComponent<BilliardEvent>();
        if (!_event || _event->IsPlaying()) return false;
        _shotsToPlay = bot.Random().Range(1, 5);
        return true;
    }

    float Patience() const override { return 120; }

    std::optional<Vec3> Where() const override { return _start.Where(); }

    Progress Step(Bot& bot) override {
        if (const std::optional<Progress> starting = _start.Begin(bot, _event)) return *starting;
        test::Player& player = bot.Player();
        const bool touch = player.Mode() == InputMode::Touch;
        for (const double until = Time::Real() + StepSeconds; _event && _event->IsPlaying() && _shots < _shotsToPlay;) {
            if (Time::Real() >= until) return Progress::Going;
            // The balls roll on after a shot until they stop.
            if (!_waitingSince) _waitingSince = Time::Real();
            const Progress ready = WaitAStep(player, *_waitingSince, 10,
                                             [&] { return !_event || !_event->IsPlaying() || _event->IsAiming(); });
            if (ready == Progress::Going) return ready;
            _waitingSince.reset();
            if (ready == Progress::GivenUp || !_event || !_event->IsPlaying()) break;
            if (touch) {
                player.HoldFinger(test::Player::Find("Billiards/Event/Panel/Drag"));
                // Up to 60 degrees either way, which keeps the finger on the screen.
                const float degreesPerPixel =
                    Assets::Load<BilliardAimConfig>("config/minigames/billiard_aim")->DragSensitivityDegPerPx();
                player.DragFinger({bot.Random().Range(-60.0f, 60.0f) / degreesPerPixel, 0}, 0.3f);
                player.LiftFinger();
                player.HoldFinger(test::Player::Find("Billiards/Event/Panel/Shoot"));
                player.Wait(bot.Random().Range(0.2f, 1.3f));
                player.LiftFinger();
            } else {
                player.Tap("Billiards/Event/Panel/Shoot");
            }
            ++_shots;
            player.Wait(1);
        }
        if (_event && _event->IsPlaying())
            static_cast<void>(LeaveThroughPanel(player, "Billiards/Event/Panel", _event));
        _start.LookAway(bot);
        return _event && !_event->IsPlaying() ? Progress::Done : Progress::GivenUp;
    }

private:
    Ref<BilliardEvent> _event;
    SetPieceStart _start{"Billiards/Button", "event_billiard"};
    /// Since when it has waited for the balls to stop.
    std::optional<double> _waitingSince;
    int _shots = 0;
    int _shotsToPlay = 1;
};

const RegisterPurpose<BilliardsGame> registered("billiards_game");

}  // namespace
}  // namespace fernwick::soak
