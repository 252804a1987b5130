#include "game/weapons/frog/GyphnoFrog.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the hypnosis frog from the janitor's counter and holds hit on somebody for two seconds from a step off.
class FrogTrance final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget || !_opponent) return Progress::GivenUp;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        if (++_tries > 6) return Progress::GivenUp;
        _within = 1.8f;
        if (!Approach(bot, _within)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(HeadOf(*_opponent).Position() - Vec3(0, 0.4f, 0));
        player.Wait(0.1f);
        // Done once somebody has gone into a trance; otherwise it tries again.
        const Ref<GyphnoFrog> frog = _gadget->GetComponent<GyphnoFrog>();
        int entranced = 0;
        if (frog) frog->OnActorAffected.Add(this, [&entranced](Actor&) { ++entranced; });
        player.Hold(test::Verb::Hit);
        player.Wait(2.0f);
        player.Release(test::Verb::Hit);
        if (frog) frog->OnActorAffected.RemoveAll(this);
        player.Wait(0.5f);
        return entranced > 0 ? Progress::Done : Progress::Going;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& frogs) const override { GatherOf<GyphnoFrog>(frogs); }

    int _tries = 0;
};

const RegisterPurpose<FrogTrance> registered("frog");

}  // namespace
}  // namespace fernwick::soak
