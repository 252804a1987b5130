/*
 * A crumb is picked from the pool's busy items, and each Step then walks up, finds it with the
 * crosshair and holds Use on it until it is gone. An unfinished round returns Going, so the next
 * call starts over from wherever the crumb and the player now are.
 */
#include "game/grab/pool/PickupPooling.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Vacuums up a crumb that a guest let fall at the table, with the hand vacuum that Use on it hands over.
class Crumbs final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        const Ref<PickupPooling> pool = Scenes::Services().TryResolve<PickupPooling>();
        if (!pool) return false;
        std::vector<Ref<VacuumableObject>> lying;
        for (const Ref<PickupPoolingItem>& crumb : pool->GetBusyItems(PickupTypes::Named("Crumb"))) {
            const Ref<VacuumableObject> piece = crumb->GetComponent<VacuumableObject>();
            if (piece && crumb->Owner().IsActive() && !piece->IsPenetraited()) lying.push_back(piece);
        }
        if (lying.empty()) return false;
        const Vec3 player = bot.Player().Position();
        _crumb = bot.NearestOfAFew(
            lying, [&](const Ref<VacuumableObject>& crumb) { return FlatDistance(crumb->Owner().Position(), player); });
        _tries = 0;
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_crumb); }

    Progress Step(Bot& bot) override {
        if (Gone()) return Progress::Done;
        // Counts calls, not just attempts at vacuuming: one that ends in walking or looking uses
        // up a try as well. The fourth call gives up.
        if (++_tries > 3) return Progress::GivenUp;
        test::Player& player = bot.Player();
        // Whatever else the hand holds would take the Use; the vacuum itself sucks.
        if (test::Player::HeldType() != "HandVacuum") bot.EmptyHand();
        if (!WalkInReachOf(bot, _crumb->Owner())) return Progress::Going;
        if (!LookUntilFound(bot, _crumb->Owner())) return Progress::Going;
        player.Hold(test::Verb::Use);
        // The aim follows the crumb's current position while Use is held, for at most 3 seconds.
        // Use is released on either outcome, so the button is not still down in the next round.
        const bool gone = player.TrackUntil([&] { return _crumb->Owner().Position(); }, [&] { return Gone(); }, 3);
        player.Release(test::Verb::Use);
        return gone ? Progress::Done : Progress::Going;
    }

private:
    // Any of the three counts as success, even if something else removed the crumb. The empty
    // reference has to be tested first, as the other two read through it.
    bool Gone() const { return !_crumb || !_crumb->Owner().IsActive() || _crumb->IsPenetraited(); }

    Ref<VacuumableObject> _crumb;
    int _tries = 0;
};

const RegisterPurpose<Crumbs> registered("crumbs");

}  // namespace
}  // namespace fernwick::soak
