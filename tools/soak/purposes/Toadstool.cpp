#include "game/weapons/toadstool/Muhamor.h"
#include "game/weapons/wearables/UltraGlasses.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the toadstools from the south lounge's low table and bites one, then goes on with the club at half speed.
class ToadstoolBite final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget) return Progress::GivenUp;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        test::Player& player = bot.Player();
        player.Press(test::Verb::Use);
        player.Wait(1.5f);
        return Progress::Done;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& toadstools) const override { GatherOf<Muhamor>(toadstools); }
};

const RegisterPurpose<ToadstoolBite> registered("toadstool");

/// Takes the x-ray glasses from the janitor's counter and looks about the club through the walls for a while.
class XRayLook final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget || !_opponent) return Progress::GivenUp;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        test::Player& player = bot.Player();
        player.LookAt(HeadOf(*_opponent).Position());
        player.Wait(1.0f);
        return Progress::Done;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& glasses) const override { GatherOf<UltraGlasses>(glasses); }
};

const RegisterPurpose<XRayLook> registeredGlasses("xray_glasses");

}  // namespace
}  // namespace fernwick::soak
