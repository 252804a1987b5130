#include "game/weapons/tongs/RollSticks.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the tongs from the janitor's bench and, with use held, sweeps their tips through the glasses and bottles
/// round somebody for a moment, carrying off whatever they close on and letting it fall.
class TongsErrand final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (const std::optional<Progress> reaching = ReachOpponent(bot, 1.2f)) return *reaching;
        test::Player& player = bot.Player();
        player.LookAt(test::Feet(*_opponent) + Vec3(0, 1.0f, 0));
        player.Hold(test::Verb::Use);
        for (int sweep = 0; sweep < 6; ++sweep) {
            player.Turn({sweep % 2 == 0 ? 12.0f : -12.0f, -4});
            player.Wait(0.25f);
        }
        player.Release(test::Verb::Use);
        player.Wait(0.5f);
        return Progress::Done;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& tongs) const override { GatherOf<RollSticks>(tongs); }
};

const RegisterPurpose<TongsErrand> registered("tongs");

}  // namespace
}  // namespace fernwick::soak
