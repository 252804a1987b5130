#include "game/weapons/guns/Shocker.h"

#include "game/actors/body/shock/ShockerModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Takes the shocker off the janitor's pegboard, walks up to somebody and jolts it.
class Shock final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<SceneObject>> shockers;
        for (const Ref<Shocker>& shocker : FindComponents<Shocker>()) {
            const Ref<Pickup> pickup = shocker->GetComponent<Pickup>();
            if (pickup && pickup->IsGrabbable() && (!pickup->CheckIsGrabbed() || IsInHand(shocker->Owner())))
                shockers.push_back(shocker->Owner());
        }
        if (shockers.empty()) return false;
        _shocker = bot.Random().Pick(shockers);
        _opponent = PickOpponent(bot);
        return _opponent && _opponent->TryGetModule<ShockerModule>();
    }

    Progress Step(Bot& bot) override {
        if (!_shocker || !_opponent) return Progress::GivenUp;
        if (_opponent->GetModule<ShockerModule>()->IsShocking()) return Progress::Done;
        test::Player& player = bot.Player();
        if (!IsInHand(_shocker)) {
            if (++_reaches > 4) return Progress::GivenUp;
            bot.EmptyHand();
            const Vec3 at = _shocker->Position();
            if (!bot.WalkNear({at.x, 0, at.z}, 1.0f)) return Progress::Going;
            player.LookAt(*_shocker);
            player.Wait(0.3f);
            player.Press(test::Verb::Grab);
            player.Wait(0.5f);
            return Progress::Going;
        }
        if (++_jolts > 5) return Progress::GivenUp;
        if (!bot.WalkNear(test::Feet(*_opponent), 0.7f) || !_opponent) return Progress::Going;
        player.LookAt(HeadOf(*_opponent).Position() - Vec3(0, 0.3f, 0));
        player.Press(test::Verb::Use);
        player.Wait(0.3f);
        return Progress::Going;
    }

    float Patience() const override { return 90; }

private:
    static bool IsInHand(const Ref<SceneObject>& item) {
        const Ref<Component> held = Scenes::Services().Resolve<IHeldItemProvider>()->HeldItem().As<Component>();
        return item && held && &held->Owner() == item.Get();
    }

    Ref<SceneObject> _shocker;
    Ref<Actor> _opponent;
    int _reaches = 0;
    int _jolts = 0;
};

const RegisterPurpose<Shock> registered("shocker");

}  // namespace
}  // namespace fernwick::soak
