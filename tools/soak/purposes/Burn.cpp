#include "game/grab/pickups/Pickup.h"
#include "game/messes/fires/TrashFireLogic.h"
#include "game/props/fire/DissolvePickupFireAffectable.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Takes up a carton that stands about (the toilet rolls lie in corners, or hang on their holders), carries it to a
/// burning bin and
/// tosses it into the flames from a step off, again if it missed them.
class Burn final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        const Ref<TrashFireLogic> logic = FindComponent<TrashFireLogic>();
        if (!logic) return false;
        std::vector<Ref<TrashFire>> burning;
        for (const auto* fires : {&logic->TrashFires(), &logic->OtherTrashFires()}) {
            for (const Ref<TrashFire>& fire : *fires) {
                // The restroom's burn on only while somebody is there, but burn they do.
                if (fire && !fire->IsCleared()) burning.push_back(fire);
            }
        }
        std::vector<Ref<DissolvePickupFireAffectable>> burnable;
        for (const Ref<DissolvePickupFireAffectable>& thing : FindComponents<DissolvePickupFireAffectable>()) {
            const Ref<Pickup> pickup = thing->GetComponent<Pickup>();
            if (thing->Owner().Name().starts_with("Carton") && thing->Owner().IsActive() && !thing->IsFired() &&
                pickup && pickup->IsGrabbable() && !pickup->CheckIsGrabbed())
                burnable.push_back(thing);
        }
        if (burning.empty() || burnable.empty()) return false;
        _fire = bot.Random().Pick(burning);
        _thing = bot.Random().Pick(burnable);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_thing); }

    Progress Step(Bot& bot) override {
        if (!_thing || !_fire) return Progress::GivenUp;
        if (_thing->IsFired()) return Progress::Done;
        const Ref<Pickup> pickup = _thing->GetComponent<Pickup>();
        test::Player& player = bot.Player();
        if (!pickup->CheckIsGrabbed()) {
            bot.EmptyHand();
            const Vec3 at = _thing->Owner().Position();
            if (!WalkNear(bot, {at.x, 0, at.z}, 0.7f)) return Progress::Going;
            // A carton sits on the floor, often with a bucket or a crate before it: aimed at its foot, the crosshair
            // is on whatever stands in front, and the grab takes that instead.
            if (!LookUntilFound(bot, Ref(_thing->Owner()))) return Progress::GivenUp;
            player.Press(test::Verb::Grab);
            return player.WaitUntil([&] { return pickup->CheckIsGrabbed(); }, 1.5f) ? Progress::Going
                                                                                    : Progress::GivenUp;
        }
        if (_fire->IsCleared()) return Progress::GivenUp;
        const Vec3 bin = _fire->Owner().Position();
        if (!WalkNear(bot, {bin.x, 0, bin.z}, 1.1f)) return Progress::Going;
        player.LookAt(bin + Vec3(0, 0.45f, 0));
        player.Wait(0.3f);
        player.Press(test::Verb::Throw);
        // One that missed the flames is taken up again.
        return player.WaitUntil([&] { return _thing->IsFired(); }, 2) ? Progress::Done : Progress::Going;
    }

    float Patience() const override { return 60; }

private:
    Ref<TrashFire> _fire;
    Ref<DissolvePickupFireAffectable> _thing;
};

const RegisterPurpose<Burn> registered("burn");

}  // namespace
}  // namespace fernwick::soak
