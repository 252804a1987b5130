#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/guns/Pistol.h"
#include "game/weapons/guns/Shotgun.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Fetches the pistol or the shotgun from the janitor's bench and shoots somebody in the head from a few metres off.
class Shoot final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<SceneObject>> guns;
        for (const Ref<fernwick::Pistol>& pistol : FindComponents<fernwick::Pistol>()) guns.push_back(pistol->Owner());
        for (const Ref<Shotgun>& shotgun : FindComponents<Shotgun>()) guns.push_back(shotgun->Owner());
        std::erase_if(guns, [](const Ref<SceneObject>& gun) {
            const Ref<Pickup> pickup = gun->GetComponent<Pickup>();
            return !pickup || !pickup->IsGrabbable() || (pickup->CheckIsGrabbed() && !IsInHand(gun));
        });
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
            // It flies to the hand before it can be used; thrown away on its way, it would be fetched for good.
            static_cast<void>(player.WaitUntil([] { return !Held().PickupInTransition(); }, 2));
            return Progress::Going;
        }
        // The first shot sends those near it running, so the rest are taken at a moving head.
        if (++_shots > 8) return Progress::GivenUp;
        if (!bot.WalkNear(test::Feet(*_opponent), _within) || !_opponent) return Progress::Going;
        // On the dance floor the use button dances, and lets the gun fall.
        if (!bot.StepOutOfZones() || !_opponent) return Progress::Going;
        const Ref<Actor> opponent = _opponent;
        const auto head = [&] { return opponent ? HeadOf(*opponent).Position() : player.EyePosition(); };
        const auto onIt = [&] {
            const Ref<SceneObject> aimed = test::Player::Aimed();
            return opponent && aimed && aimed->IsChildOf(opponent->Owner());
        };
        // Somebody else, or a wall, stands in the way: nearer, the way is clearer.
        if (!player.TrackUntil(head, onIt, 1.5f)) {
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
    /// From the moment that it is grabbed, on its way to the hand too.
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

const RegisterPurpose<Shoot> registered("guns");

}  // namespace
}  // namespace fernwick::soak
