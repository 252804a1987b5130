#include "game/minigames/billiards/aim/BilliardAimController.h"
#include "game/minigames/billiards/game/BilliardEvent.h"
#include "game/publisher/Orsway.h"
#include "soak/Bot.h"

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

    Progress Step(Bot& bot) override {
        if (!_event) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (!_event->IsPlaying()) {
            if (_started) return Progress::Done;
            const SceneObject& button = test::Player::Find("Billiards/Button");
            const Vec3 front = button.Position() + button.Forward() * 0.9f;
            if (!bot.WalkNear({front.x, 0, front.z}, 0.4f)) return Progress::Going;
            if (!player.WaitUntil([] { return Orsway::RewardedAvailable("event_billiard"); }, 15))
                return Progress::GivenUp;
            // A fresh look at the plate starts its fill, also right after a game there.
            player.LookAt(test::Player::Find("Billiards/Table"));
            player.Wait(0.3f);
            player.LookAt(test::Player::Find("Billiards/Button/Plate"));
            _started = player.WaitUntil([&] { return _event && _event->IsPlaying(); }, 20);
            if (!_started) return Progress::GivenUp;
        }
        // Played in one go, so that nothing else is begun while the game has the view.
        const bool touch = player.Mode() == InputMode::Touch;
        while (_event && _event->IsPlaying() && _shots < _shotsToPlay) {
            if (!player.WaitUntil([&] { return !_event || !_event->IsPlaying() || _event->IsAiming(); }, 10)) break;
            if (!_event || !_event->IsPlaying()) break;
            if (touch) {
                player.HoldFinger(test::Player::Find("Billiards/Event/Panel/Drag"));
                player.DragFinger({bot.Random().Range(-200.0f, 200.0f), 0}, 0.3f);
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
        if (_event && _event->IsPlaying()) {
            player.Tap("Billiards/Event/Panel/Exit");
            player.Wait(0.3f);
            player.Tap("ExitWarning/Card/Yes");
            player.Wait(0.3f);
        }
        return _event && !_event->IsPlaying() ? Progress::Done : Progress::GivenUp;
    }

private:
    Ref<BilliardEvent> _event;
    bool _started = false;
    int _shots = 0;
    int _shotsToPlay = 1;
};

const RegisterPurpose<BilliardsGame> registered("billiards_game");

}  // namespace
}  // namespace fernwick::soak
