#include "game/weapons/wearables/GasMask.h"

#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the gas mask from its case and, as nothing wears it, tosses it to somebody from a few steps off.
class TossGasMask final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (const std::optional<Progress> reaching = ReachOpponent(bot, 3.0f)) return *reaching;
        test::Player& player = bot.Player();
        player.LookAt(HeadOf(*_opponent).Position() - Vec3(0, 0.4f, 0));
        player.Wait(0.2f);
        player.Press(test::Verb::Throw);
        player.Wait(0.8f);
        return IsInHand() ? Progress::Going : Progress::Done;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& masks) const override { GatherOf<GasMask>(masks); }
};

const RegisterPurpose<TossGasMask> registered("gas_mask");

}  // namespace
}  // namespace fernwick::soak
