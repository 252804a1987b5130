#include "game/aquarium/shark/SharkHandBiteHandler.h"
#include "soak/Walking.h"
#include "soak/purposes/Guests.h"
#include "soak/purposes/SetPiece.h"

namespace fernwick::soak {
namespace {

/// Goes into the keeper's nook, steps up to the aquarium's hatch and holds a hand in it until the shark comes by on
/// its round and bites it, and until it lets go.
class Shark final : public Purpose {
public:
    bool Choose(Bot&) override {
        _bite = FindComponent<SharkHandBiteHandler>();
        return bool(_bite);
    }

    std::optional<Vec3> Where() const override { return AtTheHatch; }
    /// A walk across the club, and the wait.
    float Patience() const override { return 150; }

    Progress Step(Bot& bot) override {
        if (!_bite) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (!_waitingSince) {
            if (!WalkNear(bot, AtTheHatch, 0.25f)) return Progress::Going;
            player.LookAt(IntoTheHatch);
            // Up against the hatch, so that the hand is in it.
            player.Steer({0, 1});
            player.Wait(0.6f);
            player.Steer({});
            player.LookAt(IntoTheHatch);
            _waitingSince = Time::Real();
        }
        // Its round brings it by the hatch now and then; after a bite it may be a minute before it is back.
        if (const Progress bitten = WaitAStep(player, *_waitingSince, 90, [&] { return _bite && _bite->IsBiting(); });
            bitten != Progress::Done)
            return bitten;
        // A player who is bitten holds still until the shark lets go: walking off with the hand in its jaws drags it
        // out through the hatch and into the nook's walls.
        (void)player.WaitUntil([&] { return !_bite || !_bite->IsBiting(); }, 4);
        return Progress::Done;
    }

private:
    static constexpr Vec3 AtTheHatch{-11.5f, 0, 1.65f};
    static constexpr Vec3 IntoTheHatch{-11.5f, 1.3f, 0.9f};

    Ref<SharkHandBiteHandler> _bite;
    /// Since when it has held the hand in the hatch.
    std::optional<double> _waitingSince;
};

const RegisterPurpose<Shark> registered("shark");

}  // namespace
}  // namespace fernwick::soak
