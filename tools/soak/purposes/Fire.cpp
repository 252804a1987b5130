#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/bow/Bow.h"
#include "game/weapons/explosives/C4Bomb.h"
#include "game/weapons/explosives/Grenade.h"
#include "game/weapons/fire/FirePistol.h"
#include "game/weapons/fireworks/FireworksPack.h"
#include "game/weapons/gas/GassSpray.h"
#include "game/weapons/harpoon/Harpoon.h"
#include "soak/Walking.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Fetches the flame gun, the gas spray, the grenade, the bomb, the fireworks launcher, the bow or the harpoon and
/// uses it on somebody: the flame and the gas are held on the guest for a moment, the grenade and the bomb lobbed at
/// its feet, the launcher's rockets sent at it from a few steps away, an arrow loosed at its head after a full draw,
/// and the harpoon's spear shot into it from three steps, its line held a few seconds and then reeled in.
class Fire final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<SceneObject>> items;
        for (const Ref<FirePistol>& gun : FindComponents<FirePistol>()) items.push_back(gun->Owner());
        for (const Ref<GassSpray>& spray : FindComponents<GassSpray>()) items.push_back(spray->Owner());
        for (const Ref<Grenade>& grenade : FindComponents<Grenade>()) items.push_back(grenade->Owner());
        for (const Ref<C4Bomb>& bomb : FindComponents<C4Bomb>()) items.push_back(bomb->Owner());
        for (const Ref<FireworksPack>& pack : FindComponents<FireworksPack>()) items.push_back(pack->Owner());
        for (const Ref<Bow>& bow : FindComponents<Bow>()) items.push_back(bow->Owner());
        for (const Ref<Harpoon>& harpoon : FindComponents<Harpoon>()) items.push_back(harpoon->Owner());
        std::erase_if(items, [](const Ref<SceneObject>& item) {
            const Ref<Pickup> pickup = item->GetComponent<Pickup>();
            return !pickup || !pickup->IsGrabbable() || (pickup->CheckIsGrabbed() && !IsInHand(item));
        });
        if (items.empty()) return false;
        _item = bot.Random().Pick(items);
        _opponent = PickOpponent(bot);
        return bool(_opponent);
    }

    std::optional<Vec3> Where() const override {
        return _item && IsInHand(_item) && _opponent ? FeetOf(_opponent) : PlaceOf(_item);
    }

    Progress Step(Bot& bot) override {
        if (!_item || !_opponent) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (_used) {
            // A lobbed charge is watched until it has gone off; a harpooned guest is let go after a few seconds.
            player.Wait(1);
            if (++_waited == 3 && _item->GetComponent<Harpoon>() && IsInHand(_item)) player.Press(test::Verb::Hit);
            return _waited > 6 ? Progress::Done : Progress::Going;
        }
        if (!IsInHand(_item)) {
            if (++_reaches > 4) return Progress::GivenUp;
            bot.EmptyHand();
            const Vec3 at = _item->Position();
            // Against a wall or a counter the walk may end a little short, still within the hand's reach; after a
            // miss or two the player steps closer.
            const float within = _reaches > 2 ? 0.6f : 1.0f;
            if (!WalkNear(bot, {at.x, 0, at.z}, within) && FlatDistance(player.Position(), at) > within + 0.5f)
                return Progress::Going;
            // At the middle of it, which is what a look at its bottom misses when it lies on its side.
            player.LookAt(*_item);
            player.Wait(0.3f);
            player.Press(test::Verb::Grab);
            player.Wait(0.5f);
            return Progress::Going;
        }
        if (++_tries > 6) return Progress::GivenUp;
        const bool lobbed = _item->GetComponent<Grenade>() || _item->GetComponent<C4Bomb>();
        const bool rockets = bool(_item->GetComponent<FireworksPack>());
        const bool arrow = bool(_item->GetComponent<Bow>());
        const bool spear = bool(_item->GetComponent<Harpoon>());
        if (!WalkNear(bot, test::Feet(*_opponent),
                      lobbed             ? 5.0f
                      : rockets || arrow ? 4.0f
                      : spear            ? 3.0f
                                         : 2.0f) ||
            !_opponent)
            return Progress::Going;
        if (spear) {
            player.LookAt(HeadOf(*_opponent));
            player.Wait(0.1f);
            player.Press(test::Verb::Hit);
        } else if (lobbed) {
            player.LookAt(test::Feet(*_opponent));
            player.Wait(0.1f);
            player.Press(test::Verb::Hit);
        } else {
            player.LookAt(HeadOf(*_opponent));
            player.Wait(0.1f);
            player.Hold(test::Verb::Hit);
            player.Wait(rockets ? 2.0f : arrow ? 1.1f : 1.5f);
            player.Release(test::Verb::Hit);
        }
        _used = true;
        return Progress::Going;
    }

    float Patience() const override { return 120; }

private:
    static bool IsInHand(const Ref<SceneObject>& item) {
        const Ref<Component> held = OfTheClub<IHeldItemProvider>().HeldItem().As<Component>();
        return item && held && &held->Owner() == item.Get();
    }

    Ref<SceneObject> _item;
    Ref<Actor> _opponent;
    int _reaches = 0;
    int _tries = 0;
    int _waited = 0;
    bool _used = false;
};

const RegisterPurpose<Fire> registered("fire");

}  // namespace
}  // namespace fernwick::soak
