#include "game/weapons/guns/Pistol.h"
#include "game/weapons/guns/Shotgun.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Fetches the pistol or the shotgun from the janitor's bench and shoots somebody in the head from a few metres off.
class Shoot final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget || !_opponent) return Progress::GivenUp;
        if (IsKnockedOut(*_opponent)) return Progress::Done;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        // The first shot sends those near it running, so the rest are taken at a moving head.
        if (++_shots > 8) return Progress::GivenUp;
        if (!Approach(bot, _within)) return Progress::Going;
        TrackAndShoot(bot, [](const Actor& actor) { return HeadOf(actor).Position(); });
        return Progress::Going;
    }

private:
    void Gather(std::vector<Ref<SceneObject>>& guns) const override {
        GatherOf<fernwick::Pistol>(guns);
        GatherOf<Shotgun>(guns);
    }

    int _shots = 0;
};

const RegisterPurpose<Shoot> registered("guns");

}  // namespace
}  // namespace fernwick::soak
