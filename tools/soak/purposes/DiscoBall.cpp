#include "engine/scene/Scenes.h"
#include "game/club/disco/DiscoSphere.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/props/breakables/Breakable.h"
#include "soak/Walking.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

bool IsHolding() { return OfTheClub<IHeldItemProvider>().IsHoldingAnything(); }

/// Takes a bottle and throws it up at the disco ball from the dance floor, until it comes down. Once it is down it
/// stays down for the evening.
class DiscoBall final : public Purpose {
public:
    bool Choose(Bot&) override {
        for (const Ref<DiscoSphere>& ball : FindComponents<DiscoSphere>()) {
            if (ball->IsConnected()) _ball = ball;
        }
        return bool(_ball);
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_ball); }

    Progress Step(Bot& bot) override {
        if (!_ball || !_ball->IsConnected()) return Progress::GivenUp;
        if (!TakeBottle(bot)) return Progress::Going;
        const Vec3 under = _ball->Owner().Position();
        if (!WalkNear(bot, {under.x, 0, under.z - 2.6f}, 0.6f)) return Progress::Going;
        test::Player& player = bot.Player();
        const auto aim = [&] { return _ball->Owner().Position() + Vec3(0, 0.25f, 0); };
        player.LookAt(aim());
        player.Wait(0.3f);
        player.Press(test::Verb::Throw);
        if (!player.TrackUntil(aim, [] { return !IsHolding(); })) return Progress::Going;
        return player.WaitUntil([&] { return !_ball || !_ball->IsConnected(); }, 1.5f) ? Progress::Done
                                                                                       : Progress::Going;
    }

private:
    Ref<DiscoSphere> _ball;
};

const RegisterPurpose<DiscoBall> registered("disco_ball");

}  // namespace
}  // namespace fernwick::soak
