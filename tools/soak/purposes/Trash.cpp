#include "game/grab/pool/PickupPooling.h"
#include "game/messes/trash/TrashCan.h"
#include "game/messes/trash/TrashHintableTarget.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Takes up a piece of trash that a guest dropped and tosses it into the bin by the janitor's door from a step off,
/// lifting the lid with the bin's button first if it is down.
class Trash final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _can = FindComponent<TrashCan>();
        const Ref<PickupPooling> pool = FindComponent<PickupPooling>();
        if (!_can || !pool) return false;
        std::vector<Ref<PickupPoolingItem>> lying;
        for (std::string_view kind : {"DroppedCup", "DroppedWrapper", "DroppedCan", "DroppedPaper"}) {
            for (const Ref<PickupPoolingItem>& item : pool->GetBusyItems(PickupTypes::Named(kind))) {
                const Ref<Pickup> pickup = item->GetPickup();
                if (item->Owner().IsActive() && pickup && pickup->IsGrabbable() && !pickup->CheckIsGrabbed())
                    lying.push_back(item);
            }
        }
        if (lying.empty()) return false;
        _piece = bot.Random().Pick(lying);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_piece); }

    Progress Step(Bot& bot) override {
        if (!_piece || !_piece->Owner().IsActive()) return Progress::GivenUp;
        const Ref<Pickup> pickup = _piece->GetPickup();
        if (!pickup->IsGrabbable()) return Progress::Done;
        test::Player& player = bot.Player();
        if (!pickup->CheckIsGrabbed()) {
            bot.EmptyHand();
            const Vec3 at = _piece->Owner().Position();
            if (!WalkNear(bot, {at.x, 0, at.z}, 0.6f)) return Progress::Going;
            // Litter lies among litter, and on stains: the crosshair goes over what shows of the piece until the hand
            // would take it, and not the cup beside it.
            if (!FindOnTheFloor(bot, Ref<SceneObject>(&_piece->Owner()))) return Progress::GivenUp;
            player.Press(test::Verb::Grab);
            return player.WaitUntil([&] { return pickup->CheckIsGrabbed(); }, 1.5f) ? Progress::Going
                                                                                    : Progress::GivenUp;
        }
        const Ref<SceneObject> bin = _can->Owner();
        const Vec3 front = bin->Position() + bin->Forward() * 1.2f;
        if (!WalkNear(bot, {front.x, 0, front.z}, 0.25f)) return Progress::Going;
        if (!_can->IsOpen()) {
            const Ref<SceneObject> button = bin->Find("Button");
            if (!button) return Progress::GivenUp;
            // A button in the club is pressed with the grab button: a tap on it is no press with keys and mouse.
            player.LookAt(*button);
            player.Wait(0.2f);
            player.Press(test::Verb::Grab);
            player.Wait(0.6f);
        }
        // Tossed in from a step off: let go over the bin, it would fall before its front. One that bounces out is
        // taken up again.
        player.LookAt(bin->Position() + Vec3(0, 0.3f, 0));
        player.Wait(0.3f);
        player.Press(test::Verb::Throw);
        return player.WaitUntil([&] { return !pickup->IsGrabbable(); }, 1.5f) ? Progress::Done : Progress::Going;
    }

    float Patience() const override { return 60; }

private:
    Ref<TrashCan> _can;
    Ref<PickupPoolingItem> _piece;
};

const RegisterPurpose<Trash> registered("trash");

}  // namespace
}  // namespace fernwick::soak
