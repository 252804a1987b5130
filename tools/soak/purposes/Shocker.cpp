/*
 * Plays one errand with a shocker in repeated steps: fetch it, come close, jolt, and look at the
 * start of the next step whether the jolt took.
 */
#include "game/weapons/guns/Shocker.h"

#include "game/actors/body/shock/ShockerModule.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the shocker from its case in the janitor's room, walks up to somebody and jolts it.
class Shock final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget || !_opponent) return Progress::GivenUp;
        // Looked at before fetching and approaching, so a victim already in shock ends the errand
        // at once, whatever the hand holds.
        if (_opponent->GetModule<ShockerModule>()->IsShocking()) return Progress::Done;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        if (++_jolts > 5) return Progress::GivenUp;
        if (!Approach(bot, 0.7f)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(HeadOf(*_opponent).Position() - Vec3(0, 0.3f, 0));
        player.Press(test::Verb::Use);
        player.Wait(0.3f);
        return Progress::Going;
    }

    float Patience() const override { return 90; }

private:
    void Gather(std::vector<Ref<SceneObject>>& shockers) const override { GatherOf<Shocker>(shockers); }
    // Step uses this module without a null check, so an actor lacking it must not become the
    // opponent.
    bool Suits(const Actor& actor) const override { return bool(actor.TryGetModule<ShockerModule>()); }

    int _jolts = 0;
};

const RegisterPurpose<Shock> registered("shocker");

}  // namespace
}  // namespace fernwick::soak
