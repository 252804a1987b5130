#include "game/weapons/pigeon/Pigeon.h"

#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the pigeon out of its cage by the street door and bombs somebody's head for a second from a few steps off.
class PigeonBombing final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget || !_opponent) return Progress::GivenUp;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        if (++_tries > 6) return Progress::GivenUp;
        if (!Approach(bot, _within)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(HeadOf(*_opponent).Position());
        player.Wait(0.1f);
        player.Hold(test::Verb::Use);
        player.Wait(1.0f);
        player.Release(test::Verb::Use);
        player.Wait(0.5f);
        return Progress::Done;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& pigeons) const override { GatherOf<Pigeon>(pigeons); }

    int _tries = 0;
};

const RegisterPurpose<PigeonBombing> registered("pigeon");

}  // namespace
}  // namespace fernwick::soak
