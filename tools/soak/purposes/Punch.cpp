#include "soak/Walking.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Picks a fight: walks up to somebody and punches its head until a blow lands.
class Punch final : public Fight {
public:
    Progress Step(Bot& bot) override {
        if (IsOver()) return Progress::GivenUp;
        bot.EmptyHand();
        if (!WalkNear(bot, test::Feet(*_opponent), 0.7f)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(HeadOf(*_opponent).Position() + Vec3(0, 0.05f, 0));
        player.Press(test::Verb::Hit);
        player.Wait(0.5f);
        return _blows->Count() > 0 ? Progress::Done : Progress::Going;
    }

    float Patience() const override { return 60; }
};

const RegisterPurpose<Punch> registered("punch");

}  // namespace
}  // namespace fernwick::soak
