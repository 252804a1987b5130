#include "game/aquarium/zone/AquariumZone.h"
#include "game/grab/pickups/Pickup.h"
#include "game/props/breakables/Breakable.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "soak/Walking.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Takes a bottle and throws it over the aquarium's glass into the water, from the hall's end south of the lawyer.
class Aquarium final : public Purpose {
public:
    bool Choose(Bot&) override {
        _water = FindComponent<AquariumZone>();
        return bool(_water);
    }

    std::optional<Vec3> Where() const override { return BeforeTheGlass; }

    Progress Step(Bot& bot) override {
        if (!_water) return Progress::GivenUp;
        // Taken on an earlier step, it is carried on to the tank.
        if (!_bottle || !_bottle->GetComponent<Pickup>()->IsInHand()) _bottle = TakeBottle(bot);
        if (!_bottle) return Progress::Going;
        const Ref<DistanceCheckAgent> agent = _bottle->GetComponent<DistanceCheckAgent>();
        if (!agent) return Progress::GivenUp;
        if (!WalkNear(bot, BeforeTheGlass, 0.3f)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(OverTheWater);
        player.Wait(0.3f);
        player.Press(test::Verb::Throw);
        if (player.WaitUntil([&] { return agent && _water->Contains(*agent); }, 2)) return Progress::Done;
        // One that missed the water, or broke on the way, as a mug now and then does: another is tried, as a player
        // would.
        if (!_bottle || !_bottle->GetComponent<Pickup>()->IsInHand()) ++_throws;
        return _throws >= MostThrows ? Progress::GivenUp : Progress::Going;
    }

private:
    static constexpr int MostThrows = 4;
    static constexpr Vec3 BeforeTheGlass{-8.4f, 0, -2.4f};
    static constexpr Vec3 OverTheWater{-11.4f, 4.2f, -2.4f};

    Ref<AquariumZone> _water;
    Ref<Breakable> _bottle;
    /// Those that left the hand and missed the water.
    int _throws = 0;
};

const RegisterPurpose<Aquarium> registered("aquarium");

}  // namespace
}  // namespace fernwick::soak
