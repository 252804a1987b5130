#include "game/actors/body/freeze/FreezModule.h"
#include "game/weapons/guns/BeamGun.h"
#include "soak/Walking.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the freeze ray off the janitor's pegboard, holds its beam on somebody until it is ice, puts the gun down
/// and punches the ice to pieces.
class FreezeAndShatter final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget || !_opponent) return Progress::GivenUp;
        if (IsKnockedOut(*_opponent)) return _frozen ? Progress::Done : Progress::GivenUp;
        test::Player& player = bot.Player();
        if (_opponent->GetModule<FreezModule>()->IsFullyFreezed()) {
            _frozen = true;
            // Ice lasts five seconds: down with the gun, up to it, and a punch.
            bot.EmptyHand();
            if (!WalkNear(bot, test::Feet(*_opponent), 0.7f) || !_opponent) return Progress::Going;
            player.LookAt(HeadOf(*_opponent).Position() + Vec3(0, 0.05f, 0));
            player.Press(test::Verb::Hit);
            player.Wait(0.4f);
            return Progress::Going;
        }
        if (_frozen) return Progress::GivenUp;  // It thawed first.
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        if (++_beams > 5) return Progress::GivenUp;
        if (!Approach(bot, 3)) return Progress::Going;
        player.LookAt(HeadOf(*_opponent).Position() - Vec3(0, 0.35f, 0));
        player.Hold(test::Verb::Use);
        player.Wait(1.2f);
        player.Release(test::Verb::Use);
        return Progress::Going;
    }

private:
    void Gather(std::vector<Ref<SceneObject>>& guns) const override { GatherOf<KreoGun>(guns); }
    bool Suits(const Actor& actor) const override { return bool(actor.TryGetModule<FreezModule>()); }

    int _beams = 0;
    bool _frozen = false;
};

const RegisterPurpose<FreezeAndShatter> registered("freeze_ray");

}  // namespace
}  // namespace fernwick::soak
