#include "game/props/breakables/Breakable.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Takes a bottle and throws it at somebody's head, until one lands.
class ThrowBottle final : public Fight {
public:
    Progress Step(Bot& bot) override {
        if (IsOver()) return Progress::GivenUp;
        const Ref<Breakable> bottle = TakeBottle(bot);
        if (!bottle || !_opponent || !ThrowAtHead(bot, *_opponent)) return Progress::Going;
        // It breaks on the face, or at least the guest flinches.
        const bool landed = bot.Player().WaitUntil(
            [&] { return (bottle && bottle->IsBreaked()) || _blows->Count() > 0 || IsKnockedOut(*_opponent); }, 1.5f);
        return landed ? Progress::Done : Progress::Going;
    }
};

const RegisterPurpose<ThrowBottle> registered("throw");

}  // namespace
}  // namespace fernwick::soak
