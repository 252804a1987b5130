#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/props/trays/ServItem.h"
#include "game/props/trays/ServTray.h"
#include "soak/Walking.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Catches up with the waitress as she carries drinks out from the bar, takes one off her tray by the grab button and
/// lets it fall again.
class Waitress final : public Purpose {
public:
    bool Choose(Bot&) override {
        for (const Ref<Actor>& actor : FindComponents<Actor>()) {
            if (actor->Owner().Name() == "Waitress" && actor->Owner().IsActive()) _waitress = actor;
        }
        return _waitress && Tray();
    }

    std::optional<Vec3> Where() const override { return FeetOf(_waitress); }

    Progress Step(Bot& bot) override {
        if (!_waitress) return Progress::GivenUp;
        const Ref<ServTray> tray = Tray();
        if (!tray) return Progress::GivenUp;
        const auto& machine = *_waitress->GetModule<StateMachineModule>();
        if (!machine.IsState(ActorStates::GarconFromBarmen) || tray->ServItems().empty()) {
            // She comes out from the bar every round; wait near her service end.
            if (!WalkNear(bot, {5.6f, 0, 0.4f}, 1.2f)) return Progress::Going;
            bot.Player().Wait(0.5f);
            return ++_waits > 120 ? Progress::GivenUp : Progress::Going;
        }
        test::Player& player = bot.Player();
        const Ref<IServable> drink = tray->ServItems().front();
        if (!drink) return Progress::GivenUp;
        const Vec3 at = drink->Transform().Position();
        if (!WalkNear(bot, {at.x, 0, at.z}, 0.7f)) return Progress::Going;
        player.LookAt(drink->Transform().Position() + Vec3(0, 0.13f, 0));
        player.Wait(0.05f);
        player.Press(test::Verb::Grab);
        const Ref<HandsGrabber> hand = FindComponent<HandsGrabber>();
        const bool taken = player.WaitUntil([&] { return !static_cast<ServItem&>(*drink).IsServed(); }, 1);
        player.Wait(0.3f);
        if (hand && hand->GrabbedPickup()) {
            player.LookAt(player.EyePosition() + Vec3(0.01f, 3, 0));
            player.Press(test::Verb::Grab);
            player.Wait(0.5f);
        }
        return taken ? Progress::Done : Progress::GivenUp;
    }

private:
    Ref<ServTray> Tray() const {
        if (!_waitress) return nullptr;
        const Ref<SceneObject> point = _waitress->Owner().Find("Body/TrayPoint");
        const Ref<PickupHoldModule> hold = _waitress->GetModule<PickupHoldModule>();
        const Ref<PickupPoolingItem> item = point && hold ? hold->ItemAt(*point) : nullptr;
        return item ? item->GetComponent<ServTray>() : nullptr;
    }

    Ref<Actor> _waitress;
    int _waits = 0;
};

const RegisterPurpose<Waitress> registered("waitress");

}  // namespace
}  // namespace fernwick::soak
