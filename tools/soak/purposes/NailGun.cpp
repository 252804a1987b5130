#include "game/weapons/guns/NailGun.h"

#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Takes the nail gun off the janitor's pegboard and nails somebody from a few metres off.
class Nail final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<SceneObject>> guns;
        for (const Ref<NailGun>& gun : FindComponents<NailGun>()) {
            const Ref<Pickup> pickup = gun->GetComponent<Pickup>();
            if (pickup && pickup->IsGrabbable() && (!pickup->CheckIsGrabbed() || IsInHand(gun->Owner())))
                guns.push_back(gun->Owner());
        }
        if (guns.empty()) return false;
        _gun = bot.Random().Pick(guns);
        _opponent = PickOpponent(bot);
        return bool(_opponent);
    }

    Progress Step(Bot& bot) override {
        if (!_gun || !_opponent) return Progress::GivenUp;
        if (IsKnockedOut(*_opponent)) return Progress::Done;
        test::Player& player = bot.Player();
        if (!IsInHand(_gun)) {
            if (++_reaches > 4) return Progress::GivenUp;
            bot.EmptyHand();
            const Vec3 at = _gun->Position();
            if (!bot.WalkNear({at.x, 0, at.z}, 1.0f)) return Progress::Going;
            player.LookAt(*_gun);
            player.Wait(0.3f);
            player.Press(test::Verb::Grab);
            static_cast<void>(player.WaitUntil([] { return !Held().PickupInTransition(); }, 2));
            return Progress::Going;
        }
        if (++_shots > 8) return Progress::GivenUp;
        if (!bot.WalkNear(test::Feet(*_opponent), _within) || !_opponent) return Progress::Going;
        // On the dance floor the use button dances, and lets the gun fall.
        if (!bot.StepOutOfZones() || !_opponent) return Progress::Going;
        const Ref<Actor> opponent = _opponent;
        // The chest: a nail drops a little on its way.
        const auto chest = [&] {
            return opponent ? HeadOf(*opponent).Position() - Vec3(0, 0.25f, 0) : player.EyePosition();
        };
        const auto onIt = [&] {
            const Ref<SceneObject> aimed = test::Player::Aimed();
            return opponent && aimed && aimed->IsChildOf(opponent->Owner());
        };
        if (!player.TrackUntil(chest, onIt, 1.5f)) {
            _within = Max(0.8f, _within - 0.8f);
            return Progress::Going;
        }
        player.Press(test::Verb::Use);
        player.Wait(0.6f);
        return Progress::Going;
    }

    float Patience() const override { return 120; }

private:
    static IHeldItemProvider& Held() { return *Scenes::Services().Resolve<IHeldItemProvider>(); }
    static bool IsInHand(const Ref<SceneObject>& gun) {
        const Ref<Pickup> held = Held().TryGetHeldComponent<Pickup>();
        return gun && held && &held->Owner() == gun.Get();
    }

    Ref<SceneObject> _gun;
    Ref<Actor> _opponent;
    int _reaches = 0;
    int _shots = 0;
    /// Metres from the opponent to shoot from.
    float _within = 3;
};

const RegisterPurpose<Nail> registered("nail_gun");

}  // namespace
}  // namespace fernwick::soak
