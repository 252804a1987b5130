#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Picks a fight: walks up to somebody and punches its head until a blow lands.
class Punch final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _opponent = PickOpponent(bot);
        if (!_opponent) return false;
        _blows.emplace(*_opponent);
        return true;
    }

    Progress Step(Bot& bot) override {
        if (!_opponent || IsKnockedOut(*_opponent)) return Progress::GivenUp;
        bot.EmptyHand();
        if (!bot.WalkNear(test::Feet(*_opponent), 0.7f)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(HeadOf(*_opponent).Position() + Vec3(0, 0.05f, 0));
        player.Press(test::Verb::Hit);
        player.Wait(0.5f);
        return _blows->Count() > 0 ? Progress::Done : Progress::Going;
    }

    float Patience() const override { return 60; }

private:
    Ref<Actor> _opponent;
    std::optional<Blows> _blows;
};

const RegisterPurpose<Punch> registered("punch");

}  // namespace
}  // namespace fernwick::soak
