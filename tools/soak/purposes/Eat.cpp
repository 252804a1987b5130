#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/props/food/BottleAdapter.h"
#include "game/props/food/Food.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Takes something to eat or a bottle to drink from where it lies, and holds use until it is eaten or empty. The
/// bottle is let fall afterwards.
class Eat final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<Pickup>> choices;
        for (const Ref<Food>& food : FindComponents<Food>()) {
            if (food->Owner().IsActive() && food->IsEdible()) Offer(food->GetComponent<Pickup>(), choices);
        }
        for (const Ref<BottleAdapter>& bottle : FindComponents<BottleAdapter>()) {
            if (bottle->Owner().IsActive() && bottle->CanConsume()) Offer(bottle->GetComponent<Pickup>(), choices);
        }
        if (choices.empty()) return false;
        _item = bot.Random().Pick(choices);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_item); }

    Progress Step(Bot& bot) override {
        if (!_item || !_item->Owner().IsActive()) return Progress::GivenUp;
        test::Player& player = bot.Player();
        const Ref<HandsGrabber> hand = FindComponent<HandsGrabber>();
        if (!hand) return Progress::GivenUp;
        if (hand->GrabbedPickup() != _item) {
            const Vec3 at = _item->Owner().Position();
            if (!WalkNear(bot, {at.x, 0, at.z}, 0.9f)) return Progress::Going;
            player.LookAt(at + Vec3(0, 0.04f, 0));
            player.Wait(0.2f);
            player.Press(test::Verb::Grab);
            if (!player.WaitUntil([&] { return hand->GrabbedPickup() == _item; }, 1.5f)) return Progress::GivenUp;
            player.Wait(0.5f);
        }
        // On the stage or the dance floor, Use waves or dances whatever the hand holds: a player steps off to drink.
        if (!StepOutOfZones(bot)) return Progress::Going;
        // Use on the crumbs of the table where it lay would bring the hand vacuum instead.
        if (!LookUpClearOfUses(bot)) return Progress::Going;
        const Ref<BottleAdapter> bottle = _item->GetComponent<BottleAdapter>();
        player.Hold(test::Verb::Use);
        const bool finished = player.WaitUntil(
            [&] { return !_item || !_item->Owner().IsActive() || (bottle && !bottle->CanConsume()); }, 7);
        player.Release(test::Verb::Use);
        if (bottle && hand->GrabbedPickup() == _item) {
            player.LookAt(player.EyePosition() + Vec3(0.01f, 3, 0));
            player.Press(test::Verb::Grab);
            player.Wait(0.5f);
        }
        return finished ? Progress::Done : Progress::GivenUp;
    }

private:
    static void Offer(const Ref<Pickup>& pickup, std::vector<Ref<Pickup>>& choices) {
        if (pickup && pickup->IsGrabbable() && !pickup->CheckIsGrabbed() && !pickup->IsHeldByActor())
            choices.push_back(pickup);
    }

    Ref<Pickup> _item;
};

const RegisterPurpose<Eat> registered("eat");

}  // namespace
}  // namespace fernwick::soak
