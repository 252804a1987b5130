#include "game/grab/pickups/Pickup.h"
#include "game/minigames/bowling/BowlingEvent.h"
#include "game/minigames/bowling/ball/BowlingBall.h"
#include "game/minigames/bowling/lane/BowlingLogic.h"
#include "soak/Walking.h"
#include "soak/purposes/SetPiece.h"

namespace fernwick::soak {
namespace {

/// Takes a ball from the rack between the lanes, steps up to the foul line and bowls it down the lane.
class Bowling final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        const Ref<BowlingLogic> lane = FindComponent<BowlingLogic>();
        if (!lane || lane->IsLockedForEvent()) return false;
        std::vector<Ref<BowlingBall>> balls = FindComponents<BowlingBall>();
        std::erase_if(balls, [](const Ref<BowlingBall>& ball) {
            const Vec3 at = ball->Owner().Position();
            // Waiting on the rack, not on its way back.
            return !ball->Owner().IsActive() || ball->IsInResetProgress || at.x > -10 || at.x < -11.1f || at.y < 0.4f;
        });
        if (balls.empty()) return false;
        _ball = bot.Random().Pick(balls);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_ball); }

    Progress Step(Bot& bot) override {
        if (!_ball) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (_thrown) return Progress::Done;
        const Ref<Pickup> pickup = _ball->GetPickup();
        if (!pickup->IsInHand()) {
            bot.EmptyHand();
            if (!WalkNear(bot, {-10.5f, 0, 16.6f}, 0.4f)) return Progress::Going;
            player.LookAt(_ball->Owner());
            player.Wait(0.3f);
            player.Press(test::Verb::Grab);
            return player.WaitUntil([&] { return _ball && _ball->GetPickup()->IsInHand(); }, 1.5f) ? Progress::Going
                                                                                                   : Progress::GivenUp;
        }
        if (!WalkNear(bot, {-9.9f, 0, 16.3f}, 0.3f)) return Progress::Going;
        player.LookAt(Vec3(-2.3f, 0.15f, 16.3f + bot.Random().Range(-0.1f, 0.5f)));
        player.Wait(0.2f);
        player.Press(test::Verb::Throw);
        _thrown = true;
        player.Wait(2);
        return Progress::Done;
    }

private:
    Ref<BowlingBall> _ball;
    bool _thrown = false;
};

/// Starts the bowling game at its stand, waiting out the advertisement, and bowls each ball with a press held for a
/// while, to the end; half the time it leaves after a few balls, saying yes to the question.
class BowlingGame final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _event = FindComponent<BowlingEvent>();
        if (!_event || _event->IsPlaying()) return false;
        _leaveAfter = bot.Random().Range(0, 2) == 0 ? bot.Random().Range(1, 6) : -1;
        return true;
    }

    /// A whole game, with its advertisement, takes about two minutes of play.
    float Patience() const override { return 260; }

    std::optional<Vec3> Where() const override { return _start.Where(); }

    Progress Step(Bot& bot) override {
        if (const std::optional<Progress> starting = _start.Begin(bot, _event)) return *starting;
        test::Player& player = bot.Player();
        for (const double until = Time::Real() + StepSeconds; _event && _event->IsPlaying();) {
            if (_leaveAfter >= 0 && _throws >= _leaveAfter) {
                static_cast<void>(LeaveThroughPanel(player, Panel, _event));
                break;
            }
            if (Time::Real() >= until) return Progress::Going;
            // The pins are set up again between balls.
            if (!_waitingSince) _waitingSince = Time::Real();
            const Progress ready = WaitAStep(player, *_waitingSince, 30, [&] {
                return !_event || !_event->IsPlaying() || _event->IsWaitingForThrow();
            });
            if (ready == Progress::GivenUp) return static_cast<void>(LeaveThroughPanel(player, Panel, _event)), ready;
            if (ready == Progress::Going) return ready;
            _waitingSince.reset();
            if (!_event || !_event->IsPlaying()) break;
            player.Wait(bot.Random().Range(0.2f, 1.5f));
            // A finger is held for a charge; a click rolls the ball gently.
            if (player.Mode() == InputMode::Touch) {
                player.HoldFinger(test::Player::Find("Bowling/Event/Panel/Throw"));
                player.Wait(bot.Random().Range(0.1f, 1.3f));
                player.LiftFinger();
            } else {
                player.Tap("Bowling/Event/Panel/Throw");
            }
            ++_throws;
            player.Wait(1);
        }
        _start.LookAway(bot);
        return _event && !_event->IsPlaying() ? Progress::Done : Progress::GivenUp;
    }

private:
    static constexpr std::string_view Panel = "Bowling/Event/Panel";

    Ref<BowlingEvent> _event;
    SetPieceStart _start{"Bowling/Button", "event_bowling"};
    /// Since when it has waited for the next ball.
    std::optional<double> _waitingSince;
    int _throws = 0;
    int _leaveAfter = -1;
};

const RegisterPurpose<Bowling> registeredBowling("bowling");
const RegisterPurpose<BowlingGame> registeredGame("bowling_game");

}  // namespace
}  // namespace fernwick::soak
