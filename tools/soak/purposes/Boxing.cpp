#include "game/minigames/boxing/BoxingEvent.h"
#include "game/publisher/Orsway.h"
#include "soak/Bot.h"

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

    Progress Step(Bot& bot) override {
        if (!_event || _event->IsPlaying()) return Progress::GivenUp;
        test::Player& player = bot.Player();
        const SceneObject& button = test::Player::Find("Boxing/Button");
        const Vec3 front = button.Position() + button.Forward() * 0.9f;
        if (!bot.WalkNear({front.x, 0, front.z}, 0.4f)) return Progress::Going;
        // The advertisement comes a few seconds after the last one.
        if (!player.WaitUntil([] { return Orsway::RewardedAvailable("event_boxing"); }, 15)) return Progress::GivenUp;
        player.LookAt(test::Player::Find("Boxing/Button/Plate"));
        if (!player.WaitUntil([&] { return _event && _event->IsPlaying(); }, 20)) return Progress::GivenUp;
        // Played through in one go, so that nothing else is begun while the game has the view.
        for (int punch = 0; _event && _event->IsPlaying(); ++punch) {
            if (_leaveEarly && punch == 1) {
                player.Tap("Boxing/Event/Panel/Exit");
                player.Wait(0.3f);
                player.Tap("ExitWarning/Card/Yes");
                player.Wait(0.3f);
                return _event && !_event->IsPlaying() ? Progress::Done : Progress::GivenUp;
            }
            if (!player.WaitUntil([&] { return !_event || !_event->IsPlaying() || _event->IsAcceptingInput(); }, 8))
                return Progress::GivenUp;
            if (!_event || !_event->IsPlaying()) break;
            player.Wait(bot.Random().Range(0.2f, 1.2f));
            player.Tap("Boxing/Event/Panel/Hit");
            player.Wait(0.5f);
        }
        return Progress::Done;
    }

private:
    Ref<BoxingEvent> _event;
    bool _leaveEarly = false;
};

const RegisterPurpose<Boxing> registered("boxing");

}  // namespace
}  // namespace fernwick::soak
