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
        // A grab that took nothing, as she walks on, is tried again a few times; the drink counts only once it is in
        // the hand, for she may serve it to a guest meanwhile.
        constexpr int MostGrabs = 4;
        // The hand's reach, short of the finder's two metres.
        constexpr float Reach = 1.5f;
        if (!_waitress) return Progress::GivenUp;
        test::Player& player = bot.Player();
        const Ref<ServTray> tray = Tray();
        const auto& machine = *_waitress->GetModule<StateMachineModule>();
        if (!tray || !machine.IsState(ActorStates::GarconFromBarmen) || tray->ServItems().empty()) {
            // She comes out from the bar every round with the tray in her hand, which she may put down at the bar
            // between rounds; wait near her service end.
            if (!WalkNear(bot, {5.6f, 0, 0.4f}, 1.2f)) return Progress::Going;
            player.Wait(0.5f);
            return ++_waits > 120 ? Progress::GivenUp : Progress::Going;
        }
        const Ref<IServable> drink = tray->ServItems().front();
        if (!drink) return Progress::Going;
        const Ref<Pickup> pickup = drink->Transform().GetComponent<Pickup>();
        const Vec3 at = drink->Transform().Position();
        if (!WalkNear(bot, {at.x, 0, at.z}, 0.7f)) return Progress::Going;
        // She walks on meanwhile: caught up with again until the drink is within reach.
        if (!drink || Distance(player.EyePosition(), drink->Transform().Position()) > Reach) return Progress::Going;
        player.LookAt(drink->Transform().Position() + Vec3(0, 0.13f, 0));
        player.Wait(0.05f);
        player.Press(test::Verb::Grab);
        const Ref<HandsGrabber> hand = FindComponent<HandsGrabber>();
        const bool taken = player.WaitUntil([&] { return hand && pickup && hand->GrabbedPickup() == pickup; }, 1);
        player.Wait(0.3f);
        if (hand && hand->GrabbedPickup()) {
            player.LookAt(player.EyePosition() + Vec3(0.01f, 3, 0));
            player.Press(test::Verb::Grab);
            player.Wait(0.5f);
        }
        if (taken) return Progress::Done;
        return ++_grabs >= MostGrabs ? Progress::GivenUp : Progress::Going;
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
    int _grabs = 0;
};

const RegisterPurpose<Waitress> registered("waitress");

}  // namespace
}  // namespace fernwick::soak
