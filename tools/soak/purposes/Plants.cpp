#include "game/grab/pickups/Pickup.h"
#include "game/weapons/pickups/PlantRVOAgent.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes up one of the potted plants of the hall's lounge or the VIP room, carries it to somebody and sets it down a
/// step before him, in his way.
class MovePlant final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (const std::optional<Progress> reaching = ReachOpponent(bot, 2.0f)) return *reaching;
        test::Player& player = bot.Player();
        // Looking ahead, so that the hand holds it upright as it lets go.
        player.LookAt(WithY(test::Feet(*_opponent), player.EyePosition().y));
        player.Wait(0.2f);
        player.Press(test::Verb::Grab);
        player.Wait(1.0f);
        const Ref<Pickup> plant = _gadget->GetComponent<Pickup>();
        return plant && !plant->CheckIsGrabbed() ? Progress::Done : Progress::Going;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& plants) const override { GatherOf<PlantRVOAgent>(plants); }
};

const RegisterPurpose<MovePlant> registered("plants");

}  // namespace
}  // namespace fernwick::soak
