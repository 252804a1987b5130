#include "game/weapons/guns/Pistol.h"
#include "game/weapons/guns/Shotgun.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Fetches the pistol from the janitor's bench or the shotgun from its case and shoots somebody in the head from a few
/// metres off.
class Shoot final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        // The first shot sends those near it running, so the rest are taken at a moving head.
        return ShootUntil(bot, IsKnockedOut, [](const Actor& actor) { return HeadOf(actor).Position(); });
    }

private:
    void Gather(std::vector<Ref<SceneObject>>& guns) const override {
        GatherOf<fernwick::Pistol>(guns);
        GatherOf<Shotgun>(guns);
    }
};

const RegisterPurpose<Shoot> registered("guns");

}  // namespace
}  // namespace fernwick::soak
