#include "game/weapons/pigeon/Pigeon.h"

#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the pigeon out of its cage by the street door and bombs somebody's head for a second from a few steps off.
class PigeonBombing final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (const std::optional<Progress> ready = FaceTheHead(bot)) return *ready;
        test::Player& player = bot.Player();
        player.Hold(test::Verb::Use);
        player.Wait(1.0f);
        player.Release(test::Verb::Use);
        player.Wait(0.5f);
        return Progress::Done;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& pigeons) const override { GatherOf<Pigeon>(pigeons); }
};

const RegisterPurpose<PigeonBombing> registered("pigeon");

}  // namespace
}  // namespace fernwick::soak
