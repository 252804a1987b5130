#include "game/weapons/guns/NailGun.h"

#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the nail gun off the janitor's pegboard and nails somebody from a few metres off.
class Nail final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget || !_opponent) return Progress::GivenUp;
        if (IsKnockedOut(*_opponent)) return Progress::Done;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        if (++_shots > 8) return Progress::GivenUp;
        if (!Approach(bot, _within)) return Progress::Going;
        // The chest: a nail drops a little on its way.
        TrackAndShoot(bot, [](const Actor& actor) { return HeadOf(actor).Position() - Vec3(0, 0.25f, 0); });
        return Progress::Going;
    }

private:
    void Gather(std::vector<Ref<SceneObject>>& guns) const override { GatherOf<NailGun>(guns); }

    int _shots = 0;
};

const RegisterPurpose<Nail> registered("nail_gun");

}  // namespace
}  // namespace fernwick::soak
