#include "game/props/breakables/Breakable.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Takes a bottle and throws it at somebody's head, until one lands.
class ThrowBottle final : public Fight {
public:
    Progress Step(Bot& bot) override {
        // One whose head stays out of reach, as a guest talking face to face with another whose head is in the way,
        // is left alone after a few bottles, as a player would try somebody else.
        constexpr int MostThrows = 6;
        if (IsOver() || _throws >= MostThrows) return Progress::GivenUp;
        const Ref<Breakable> bottle = TakeBottle(bot);
        if (!bottle || !_opponent) return Progress::Going;
        ++_throws;
        if (!ThrowAtHead(bot, *_opponent)) return Progress::Going;
        // It breaks on the face, or at least the guest flinches.
        const bool landed = bot.Player().WaitUntil(
            [&] { return (bottle && bottle->IsBreaked()) || _blows->Count() > 0 || IsKnockedOut(*_opponent); }, 1.5f);
        return landed ? Progress::Done : Progress::Going;
    }

private:
    int _throws = 0;
};

const RegisterPurpose<ThrowBottle> registered("throw");

}  // namespace
}  // namespace fernwick::soak
