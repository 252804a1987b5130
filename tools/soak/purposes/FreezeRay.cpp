#include "game/actors/body/freeze/FreezModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/guns/BeamGun.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Takes the freeze ray off the janitor's pegboard, holds its beam on somebody until it is ice, puts the gun down
/// and punches the ice to pieces.
class FreezeAndShatter final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<SceneObject>> guns;
        for (const Ref<KreoGun>& gun : FindComponents<KreoGun>()) {
            const Ref<Pickup> pickup = gun->GetComponent<Pickup>();
            if (pickup && pickup->IsGrabbable() && (!pickup->CheckIsGrabbed() || IsInHand(gun->Owner())))
                guns.push_back(gun->Owner());
        }
        if (guns.empty()) return false;
        _gun = bot.Random().Pick(guns);
        _opponent = PickOpponent(bot);
        return _opponent && _opponent->TryGetModule<FreezModule>();
    }

    Progress Step(Bot& bot) override {
        if (!_gun || !_opponent) return Progress::GivenUp;
        if (IsKnockedOut(*_opponent)) return _frozen ? Progress::Done : Progress::GivenUp;
        test::Player& player = bot.Player();
        FreezModule& ice = *_opponent->GetModule<FreezModule>();
        if (ice.IsFullyFreezed()) {
            _frozen = true;
            // Ice lasts five seconds: down with the gun, up to it, and a punch.
            bot.EmptyHand();
            if (!bot.WalkNear(test::Feet(*_opponent), 0.7f) || !_opponent) return Progress::Going;
            player.LookAt(HeadOf(*_opponent).Position() + Vec3(0, 0.05f, 0));
            player.Press(test::Verb::Hit);
            player.Wait(0.4f);
            return Progress::Going;
        }
        if (_frozen) return Progress::GivenUp;  // It thawed first.
        if (!IsInHand(_gun)) {
            if (++_reaches > 4) return Progress::GivenUp;
            bot.EmptyHand();
            const Vec3 at = _gun->Position();
            if (!bot.WalkNear({at.x, 0, at.z}, 1.0f)) return Progress::Going;
            player.LookAt(*_gun);
            player.Wait(0.3f);
            player.Press(test::Verb::Grab);
            player.Wait(0.5f);
            return Progress::Going;
        }
        if (++_beams > 5) return Progress::GivenUp;
        if (!bot.WalkNear(test::Feet(*_opponent), 3.0f) || !_opponent) return Progress::Going;
        const SceneObject& head = HeadOf(*_opponent);
        player.LookAt(head.Position() - Vec3(0, 0.35f, 0));
        player.Hold(test::Verb::Use);
        player.Wait(1.2f);
        player.Release(test::Verb::Use);
        return Progress::Going;
    }

    float Patience() const override { return 120; }

private:
    static bool IsInHand(const Ref<SceneObject>& gun) {
        const Ref<Component> held = Scenes::Services().Resolve<IHeldItemProvider>()->HeldItem().As<Component>();
        return gun && held && &held->Owner() == gun.Get();
    }

    Ref<SceneObject> _gun;
    Ref<Actor> _opponent;
    int _reaches = 0;
    int _beams = 0;
    bool _frozen = false;
};

const RegisterPurpose<FreezeAndShatter> registered("freeze_ray");

}  // namespace
}  // namespace fernwick::soak
