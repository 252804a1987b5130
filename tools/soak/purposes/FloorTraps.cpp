#include "game/weapons/traps/Rake.h"
#include "game/weapons/traps/Trap.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the trap or the rake from by the janitor's door and leaves it at somebody's feet: the trap tossed there,
/// the rake let go teeth down from close by.
class FloorTrap final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget || !_opponent) return Progress::GivenUp;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        if (++_tries > 6) return Progress::GivenUp;
        const bool isTrap = _gadget->GetComponent<Trap>() != nullptr;
        if (!Approach(bot, isTrap ? 1.4f : 0.8f)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(test::Feet(*_opponent) + Vec3(0, 0.1f, 0));
        player.Wait(0.2f);
        if (isTrap) {
            player.Press(test::Verb::Throw);
        } else {
            player.Press(test::Verb::Grab);
        }
        player.Wait(1.5f);
        return Progress::Done;
    }

    float Patience() const override { return 60; }

private:
    // One that has just brought somebody down lies under him, where a reach takes his limb rather than it, until he is
    // up again: it waits till then, as a player would.
    void Gather(std::vector<Ref<SceneObject>>& items) const override {
        GatherOf<Trap>(items);
        GatherOf<Rake>(items);
        const auto actors = FindComponents<Actor>();
        std::erase_if(items, [&](const Ref<SceneObject>& item) {
            return item && std::ranges::any_of(actors, [&](const Ref<Actor>& actor) {
                       return actor && IsKnockedOut(*actor) &&
                              FlatDistance(test::Feet(*actor), item->Position()) < KeptUnderDistance;
                   });
        });
    }

    /// Metres from a lying guest's body within which an item counts as under him.
    static constexpr float KeptUnderDistance = 1.2f;

    int _tries = 0;
};

const RegisterPurpose<FloorTrap> registered("floor_traps");

}  // namespace
}  // namespace fernwick::soak
