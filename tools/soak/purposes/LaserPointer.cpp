/*
 * Each Step makes at most one attempt with the beam and returns Going; the check for the chase at
 * the top of the next Step is what turns success into Done.
 */
#include "game/weapons/guns/LaserPointer.h"

#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the laser pointer off the janitor's pegboard and puts its dot on somebody, who then chases it.
class Point final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget || !_opponent) return Progress::GivenUp;
        if (Chases(*_opponent)) return Progress::Done;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        // Counted only once the fetching is over, and a failed approach uses up a try too. The
        // chase is checked before this, so a sixth try that works still ends as Done on the
        // seventh Step.
        if (++_tries > 6) return Progress::GivenUp;
        if (!Approach(bot, 3)) return Progress::Going;
        test::Player& player = bot.Player();
        const Ref<Actor> opponent = _opponent;
        player.LookAt(HeadOf(*opponent).Position() - Vec3(0, 0.3f, 0));
        player.Hold(test::Verb::Use);
        static_cast<void>(player.WaitUntil([&] { return !opponent || Chases(*opponent); }, 1));
        player.Release(test::Verb::Use);
        return Progress::Going;
    }

    float Patience() const override { return 90; }

private:
    static bool Chases(const Actor& actor) { return test::Machine(actor).IsState(ActorStates::LaserPointerFollow); }
    void Gather(std::vector<Ref<SceneObject>>& pointers) const override { GatherOf<LaserPointer>(pointers); }

    int _tries = 0;
};

const RegisterPurpose<Point> registered("laser_pointer");

}  // namespace
}  // namespace fernwick::soak
