#include "game/weapons/polaroid/Polaroid.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the instant camera from its case in the janitor's room, photographs somebody from a few steps off and takes
/// the card.
class Snapshot final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (const std::optional<Progress> ready = FaceTheHead(bot)) return *ready;
        test::Player& player = bot.Player();
        player.Hold(test::Verb::Use);
        player.Wait(1.2f);
        player.Release(test::Verb::Use);
        player.Wait(1.2f);
        player.Press(test::Verb::Use);
        player.Wait(0.8f);
        return Progress::Done;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& cameras) const override { GatherOf<Polaroid>(cameras); }
};

const RegisterPurpose<Snapshot> registered("instant_camera");

}  // namespace
}  // namespace fernwick::soak
