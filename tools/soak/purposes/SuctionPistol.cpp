#include "game/weapons/suction/SuckPistoll.h"
#include "soak/purposes/Gadgets.h"
#include "soak/purposes/SetPiece.h"

namespace fernwick::soak {
namespace {

/// Takes the suction pistol off the janitor's pegboard, shoots its dart at somebody from a few metres off, calls it
/// back and waits until it is home.
class SuctionDart final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget || !_opponent) return Progress::GivenUp;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        const Ref<SuckPistoll> pistol = _gadget->GetComponent<SuckPistoll>();
        test::Player& player = bot.Player();
        if (_recalled) {
            // Home at a metre a second, from wherever it went: one that missed slides on over the floor, across the
            // hall, and takes a dozen seconds or more, played a step at a time.
            const auto home = [&] { return !pistol || pistol->IsLoaded() || !pistol->IsReturning(); };
            static_cast<void>(player.WaitUntil(home, StepSeconds));
            if (!pistol) return Progress::GivenUp;
            if (pistol->IsLoaded()) return Progress::Done;
            // Not on its way, the press did not call it: pressed again.
            _recalled = pistol->IsReturning();
            return Progress::Going;
        }
        if (!pistol->IsLoaded()) {
            player.Wait(0.5f);
            player.Press(test::Verb::Use);
            _recalled = true;
            return Progress::Going;
        }
        // A dart that is fired flies off and is called back above; steps that fire none, on the way or with
        // somebody in the way, are not shots.
        constexpr int MostShots = 6;
        if (_shots >= MostShots) return Progress::GivenUp;
        if (!Approach(bot, _within)) return Progress::Going;
        if (TrackAndShoot(bot, [](const Actor& actor) { return HeadOf(actor).Position() - Vec3(0, 0.2f, 0); }))
            ++_shots;
        return Progress::Going;
    }

    float Patience() const override { return 90; }

private:
    void Gather(std::vector<Ref<SceneObject>>& pistols) const override { GatherOf<SuckPistoll>(pistols); }

    int _shots = 0;
    bool _recalled = false;
};

const RegisterPurpose<SuctionDart> registered("suction_pistol");

}  // namespace
}  // namespace fernwick::soak
