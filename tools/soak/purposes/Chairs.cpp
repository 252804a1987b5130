#include "game/props/breakables/Breakable.h"
#include "game/weapons/chairs/Chair.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes one of the club's chairs, whoever sits on it, and swings it at somebody until it flies to pieces, or six
/// times.
class ChairSmash final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget || !_opponent) return Progress::GivenUp;
        const Ref<Breakable> breakable = _gadget->GetComponent<Breakable>();
        if (breakable && breakable->IsBreaked()) return Progress::Done;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        if (++_tries > 6) return Progress::GivenUp;
        if (!Approach(bot, 1.0f)) return Progress::Going;
        test::Player& player = bot.Player();
        for (int swing = 0; swing < 6 && !(breakable && breakable->IsBreaked()); ++swing) {
            player.LookAt(test::Feet(*_opponent) + Vec3(0, 1.0f, 0));
            player.Press(test::Verb::Hit);
            player.Wait(0.6f);
        }
        return Progress::Done;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& chairs) const override { GatherOf<Chair>(chairs); }

    int _tries = 0;
};

const RegisterPurpose<ChairSmash> registered("chairs");

}  // namespace
}  // namespace fernwick::soak
