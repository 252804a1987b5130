/*
 * An errand in two stages, told apart on each Step by whether the pistol is in the hand: first
 * reach for it, then walk up and fire one shot. Neither stage reports its own success; the next
 * Step sees the pistol held or the opponent knocked out. Separate counters bound the two stages.
 */
#include "game/weapons/guns/Pistol.h"

#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Fetches the pistol from the janitor's bench and shoots somebody in the head from a few metres off.
class Shoot final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        for (const Ref<fernwick::Pistol>& pistol : FindComponents<fernwick::Pistol>()) {
            const Ref<Pickup> pickup = pistol->Owner().GetComponent<Pickup>();
            // A pistol already grabbed counts only if the player's own hand has it. With several
            // that fit, the last one found is kept.
            if (pickup && pickup->IsGrabbable() && (!pickup->CheckIsGrabbed() || IsInHand(pistol))) _pistol = pistol;
        }
        if (!_pistol) return false;
        _opponent = PickOpponent(bot);
        return bool(_opponent);
    }

    Progress Step(Bot& bot) override {
        if (!_pistol || !_opponent) return Progress::GivenUp;
        if (IsKnockedOut(*_opponent)) return Progress::Done;
        test::Player& player = bot.Player();
        if (!IsInHand(_pistol)) {
            if (++_reaches > 4) return Progress::GivenUp;
            bot.EmptyHand();
            const Vec3 at = _pistol->Owner().Position();
            if (!bot.WalkNear({at.x, 0, at.z}, 1.0f)) return Progress::Going;
            player.LookAt(_pistol->Owner());
            player.Wait(0.3f);
            player.Press(test::Verb::Grab);
            player.Wait(0.5f);
            return Progress::Going;
        }
        if (++_shots > 6) return Progress::GivenUp;
        // The opponent may be gone by the end of the walk, so the Ref is tested again before the
        // aim.
        if (!bot.WalkNear(test::Feet(*_opponent), 3.0f) || !_opponent) return Progress::Going;
        player.LookAt(HeadOf(*_opponent));
        player.Wait(0.1f);
        player.Press(test::Verb::Use);
        player.Wait(0.6f);
        return Progress::Going;
    }

    float Patience() const override { return 120; }

private:
    // Compares the owning objects, since the held item may be another component than the Pistol on
    // the same object.
    static bool IsInHand(const Ref<fernwick::Pistol>& pistol) {
        const Ref<Component> held = Scenes::Services().Resolve<IHeldItemProvider>()->HeldItem().As<Component>();
        return pistol && held && &held->Owner() == &pistol->Owner();
    }

    Ref<fernwick::Pistol> _pistol;
    Ref<Actor> _opponent;
    int _reaches = 0;
    int _shots = 0;
};

const RegisterPurpose<Shoot> registered("pistol");

}  // namespace
}  // namespace fernwick::soak
