#include "game/player/adapters/GuitarAdapter.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the band's guitar from the stage and strums a couple of seconds to somebody in the hall.
class GuitarSerenade final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (const std::optional<Progress> ready = FaceTheHead(bot)) return *ready;
        test::Player& player = bot.Player();
        // Done once a strum has ended; otherwise it tries again.
        const Ref<GuitarAdapter> guitar = _gadget->GetComponent<GuitarAdapter>();
        int strums = 0;
        if (guitar) guitar->OnUsed.Add(this, [&strums] { ++strums; });
        player.Hold(test::Verb::Use);
        player.Wait(2.0f);
        player.Release(test::Verb::Use);
        player.Wait(0.5f);
        if (guitar) guitar->OnUsed.RemoveAll(this);
        return strums > 0 ? Progress::Done : Progress::Going;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& guitars) const override { GatherOf<GuitarAdapter>(guitars); }
};

const RegisterPurpose<GuitarSerenade> registered("guitar");

}  // namespace
}  // namespace fernwick::soak
