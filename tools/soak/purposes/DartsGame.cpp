#include "game/minigames/darts/DartsEvent.h"
#include "game/publisher/Orsway.h"
#include "soak/Bot.h"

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

    Progress Step(Bot& bot) override {
        if (!_event) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (!_event->IsPlaying()) {
            if (_started) return Progress::Done;
            const SceneObject& button = test::Player::Find("Darts/Button");
            const Vec3 front = button.Position() + button.Forward() * 0.9f;
            if (!bot.WalkNear({front.x, 0, front.z}, 0.4f)) return Progress::Going;
            // The advertisement comes a few seconds after the last one.
            if (!player.WaitUntil([] { return Orsway::RewardedAvailable("event_darts"); }, 15))
                return Progress::GivenUp;
            player.LookAt(test::Player::Find("Darts/Button/Plate"));
            // The fill, then the advertisement.
            _started = player.WaitUntil([&] { return _event && _event->IsPlaying(); }, 20);
            if (!_started) return Progress::GivenUp;
        }
        // The game is played through in one go, so that nothing else is begun while it has the view.
        while (_event && _event->IsPlaying()) {
            if (_leaveAfter >= 0 && _throws >= _leaveAfter) return Leave(player) ? Progress::Done : Progress::GivenUp;
            if (!player.WaitUntil([&] { return !_event || !_event->IsPlaying() || _event->IsWaitingForThrow(); }, 8))
                return static_cast<void>(Leave(player)), Progress::GivenUp;
            if (!_event || !_event->IsPlaying()) break;
            player.Wait(bot.Random().Range(0.3f, 2.0f));
            player.Tap("Darts/Event/Panel/Throw");
            ++_throws;
            player.Wait(1);
        }
        return Progress::Done;
    }

private:
    bool Leave(test::Player& player) const {
        player.Tap("Darts/Event/Panel/Exit");
        player.Wait(0.3f);
        player.Tap("ExitWarning/Card/Yes");
        player.Wait(0.3f);
        return _event && !_event->IsPlaying();
    }

    Ref<DartsEvent> _event;
    bool _started = false;
    int _throws = 0;
    int _leaveAfter = -1;  ///< Throws after which it leaves, or -1 to play to the end.
};

const RegisterPurpose<DartsGame> registered("darts_game");

}  // namespace
}  // namespace fernwick::soak
