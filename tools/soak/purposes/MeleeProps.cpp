#include "game/weapons/melee/FxOnCollision.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the boxing glove, the nunchaku or the fire axe and swings it at somebody's chest from arm's length, a few
/// times.
class MeleeSwing final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (const std::optional<Progress> reaching = ReachOpponent(bot, 0.9f)) return *reaching;
        test::Player& player = bot.Player();
        for (int swing = 0; swing < 3; ++swing) {
            player.LookAt(test::Feet(*_opponent) + Vec3(0, 1.2f, 0));
            player.Press(test::Verb::Hit);
            player.Wait(0.6f);
        }
        return Progress::Done;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& props) const override { GatherOf<FxOnCollision>(props); }
};

const RegisterPurpose<MeleeSwing> registered("melee_props");

}  // namespace
}  // namespace fernwick::soak
