/*
 * Registers a soak purpose that washes one dirty item, picked at random, in the dishwasher. Choose
 * settles on the item and the machine. Step does one leg of the work a call and finds out afresh
 * where the item is: lying about, it is fetched; in the hand, it is dropped over the basket; in
 * the basket, it gets the button pressed. Once the machine has started, the next Step waits for it
 * to stop and judges by the item.
 */
#include "game/grab/pickups/Pickup.h"
#include "game/messes/dishwasher/Dishwasher.h"
#include "game/messes/dishwasher/WashableMaterialObject.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Washes something greasy that is not a plate: carries it to the dishwasher, lets it go over the open basket and
/// presses the button, then waits until it is clean.
class Washables final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _dishwasher = FindComponent<Dishwasher>();
        if (!_dishwasher || _dishwasher->IsLaunched()) return false;
        std::vector<Ref<WashableMaterialObject>> dirty;
        for (const Ref<WashableMaterialObject>& item : FindComponents<WashableMaterialObject>()) {
            const Ref<Pickup> pickup = item->GetComponent<Pickup>();
            if (!item->IsWashed() && pickup && pickup->IsGrabbable() && !pickup->CheckIsGrabbed())
                dirty.push_back(item);
        }
        if (dirty.empty()) return false;
        _item = bot.Random().Pick(dirty);
        _pressed = false;
        _tries = 0;
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_item); }

    Progress Step(Bot& bot) override {
        if (!_item || !_dishwasher) return Progress::GivenUp;
        if (_item->IsWashed()) return Progress::Done;
        // Every call that gets here counts, even one that only walked or missed its grab. When
        // nothing goes wrong four are enough: grab, drop, press, wait. The ninth gives up.
        if (++_tries > 8) return Progress::GivenUp;
        test::Player& player = bot.Player();
        const Ref<SceneObject> washer = _dishwasher->Owner();
        const Ref<Pickup> pickup = _item->GetComponent<Pickup>();
        if (_pressed) {
            static_cast<void>(player.WaitUntil([&] { return !_dishwasher || !_dishwasher->IsLaunched(); }, 9));
            // The item is checked again because it may be gone after the wait. One still dirty by
            // then ends the purpose instead of starting another round.
            return _item && _item->IsWashed() ? Progress::Done : Progress::GivenUp;
        }
        // Asked of the basket each time, not remembered, so a drop that misses sends the next Step
        // back to fetch the item.
        const bool inside = std::ranges::count(_dishwasher->GetDishWasherContainer()->Pickups(), pickup) > 0;
        if (!inside) {
            if (!pickup->CheckIsGrabbed()) {
                if (!WalkNear(bot, Floor(_item->Owner().Position()), 0.8f)) return Progress::Going;
                player.LookAt(_item->Owner());
                player.Wait(0.2f);
                player.Press(test::Verb::Grab);
                player.Wait(0.6f);
                return Progress::Going;
            }
            // Held over the open basket and let go, it drops in: the last step there is off the walkable ground.
            if (!WalkNear(bot, Floor(washer->TransformPoint({0, 0, 1.2f})), 0.3f)) return Progress::Going;
            static_cast<void>(player.WalkTo(Floor(washer->TransformPoint({0, 0, 0.9f})), 0.1f));
            player.LookAt(_dishwasher->GetDishWasherContainer()->Owner().Position());
            player.Wait(0.4f);
            player.Press(test::Verb::Grab);
            player.Wait(1.5f);
            return Progress::Going;
        }
        if (!WalkNear(bot, Floor(washer->TransformPoint({0, 0, 1.1f})), 0.3f)) return Progress::Going;
        player.LookAt(*washer->Find("Button"));
        player.Press(test::Verb::Grab);
        player.Wait(0.3f);
        // Read from the machine, not assumed from the press: if it did not start, the next Step
        // presses again.
        _pressed = _dishwasher->IsLaunched();
        return Progress::Going;
    }

private:
    static Vec3 Floor(Vec3 point) { return {point.x, 0, point.z}; }

    Ref<WashableMaterialObject> _item;
    Ref<Dishwasher> _dishwasher;
    bool _pressed = false;
    int _tries = 0;
};

const RegisterPurpose<Washables> registered("washables");

}  // namespace
}  // namespace fernwick::soak
