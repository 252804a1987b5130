#include "game/grab/pickups/Pickup.h"
#include "game/messes/cockroaches/CockroachesLogic.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Catches one of the cockroaches that run about and squeezes it dead in the hand.
class Cockroaches final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        const Ref<CockroachesLogic> logic = FindComponent<CockroachesLogic>();
        if (!logic) return false;
        std::vector<Ref<Cockroach>> running;
        for (const Ref<Cockroach>& cockroach : logic->GetAllActiveAliveCockroaches()) {
            if (cockroach->Owner().IsActive() && cockroach->GetPickup()->IsGrabbable()) running.push_back(cockroach);
        }
        if (running.empty()) return false;
        _cockroach = bot.Random().Pick(running);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_cockroach); }

    Progress Step(Bot& bot) override {
        if (!_cockroach || _cockroach->IsKilled() || !_cockroach->Owner().IsActive()) return Progress::Done;
        test::Player& player = bot.Player();
        const Ref<Pickup> pickup = _cockroach->GetPickup();
        if (!pickup->IsInHand()) {
            bot.EmptyHand();
            const Vec3 at = _cockroach->Owner().Position();
            if (!WalkNear(bot, {at.x, 0, at.z}, 0.6f)) return Progress::Going;
            player.LookAt(_cockroach->Owner());
            player.Press(test::Verb::Grab);
            return player.WaitUntil([&] { return pickup->IsInHand(); }, 1.5f) ? Progress::Going : Progress::GivenUp;
        }
        // Up at the ceiling, so that Use goes to the hand and not to whatever the eyes are on, once it has arrived.
        player.LookAt(player.Position() + Vec3(0, 3, 0.6f));
        player.Wait(0.4f);
        player.Hold(test::Verb::Use);
        const bool killed = player.WaitUntil([&] { return _cockroach->IsKilled(); }, 2);
        player.Release(test::Verb::Use);
        return killed ? Progress::Done : Progress::GivenUp;
    }

private:
    Ref<Cockroach> _cockroach;
};

const RegisterPurpose<Cockroaches> registered("cockroaches");

}  // namespace
}  // namespace fernwick::soak
