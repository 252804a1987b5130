#include "game/weapons/balloons/BalloonGun.h"

#include "game/weapons/balloons/Balloon.h"
#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the balloon gun off the janitor's pegboard and ties a balloon to somebody from a few metres off.
class TieABalloon final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget || !_opponent) return Progress::GivenUp;
        if (HasABalloon(*_opponent)) return Progress::Done;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        if (++_shots > 8) return Progress::GivenUp;
        if (!Approach(bot, _within)) return Progress::Going;
        TrackAndShoot(bot, [](const Actor& actor) { return HeadOf(actor).Position() - Vec3(0, 0.3f, 0); });
        return Progress::Going;
    }

    float Patience() const override { return 90; }

private:
    static bool HasABalloon(const Actor& actor) {
        for (const Ref<Balloon>& balloon : FindComponents<Balloon>())
            if (balloon->IsConnected() && balloon->ConnectTarget() &&
                balloon->ConnectTarget()->IsChildOf(actor.Owner()))
                return true;
        return false;
    }
    void Gather(std::vector<Ref<SceneObject>>& guns) const override { GatherOf<BalloonGun>(guns); }

    int _shots = 0;
};

const RegisterPurpose<TieABalloon> registered("balloon_gun");

}  // namespace
}  // namespace fernwick::soak
