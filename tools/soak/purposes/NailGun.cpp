#include "game/weapons/guns/NailGun.h"

#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the nail gun from its case in the janitor's room and nails somebody from a few metres off.
class Nail final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        // The chest: a nail drops a little on its way.
        return ShootUntil(bot, IsKnockedOut,
                          [](const Actor& actor) { return HeadOf(actor).Position() - Vec3(0, 0.25f, 0); });
    }

private:
    void Gather(std::vector<Ref<SceneObject>>& guns) const override { GatherOf<NailGun>(guns); }
};

const RegisterPurpose<Nail> registered("nail_gun");

}  // namespace
}  // namespace fernwick::soak
