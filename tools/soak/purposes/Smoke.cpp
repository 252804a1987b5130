#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/props/smoking/CigaPack.h"
#include "game/props/smoking/Cigarette.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Takes a pack of cigarettes from where it lies, takes a cigarette out with a tap of use, holds use for a few puffs
/// and lets the cigarette fall.
class Smoke final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<CigaPack>> packs;
        for (const Ref<CigaPack>& pack : FindComponents<CigaPack>()) {
            if (pack->Owner().IsActive() && !pack->GetComponent<Pickup>()->CheckIsGrabbed()) packs.push_back(pack);
        }
        if (packs.empty()) return false;
        _pack = bot.Random().Pick(packs);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_pack); }

    Progress Step(Bot& bot) override {
        if (!_pack || !_pack->Owner().IsActive()) return Progress::GivenUp;
        test::Player& player = bot.Player();
        const Ref<HandsGrabber> hand = FindComponent<HandsGrabber>();
        if (!hand) return Progress::GivenUp;
        if (hand->GrabbedPickup() != _pack->GetComponent<Pickup>()) {
            const Vec3 at = _pack->Owner().Position();
            if (!WalkNear(bot, {at.x, 0, at.z}, 0.9f)) return Progress::Going;
            player.LookAt(at + Vec3(0, 0.03f, 0));
            player.Wait(0.2f);
            player.Press(test::Verb::Grab);
            if (!player.WaitUntil([&] { return hand->GrabbedPickup() == _pack->GetComponent<Pickup>(); }, 1.5f))
                return Progress::GivenUp;
            player.Wait(0.5f);  // until it has settled in the hand
        }
        player.Press(test::Verb::Use);
        player.Wait(0.8f);
        const Ref<Pickup> held = hand->GrabbedPickup();
        const Ref<Cigarette> cigarette = held ? held->GetComponent<Cigarette>() : nullptr;
        if (!cigarette) return Progress::GivenUp;
        int puffs = 0;
        cigarette->OnAfterPuff.Add(this, [&puffs] { ++puffs; });
        player.Hold(test::Verb::Use);
        const bool puffed = player.WaitUntil([&] { return puffs >= 2 || !cigarette; }, 5);
        player.Release(test::Verb::Use);
        if (cigarette) cigarette->OnAfterPuff.RemoveAll(this);
        // The butt goes with a look at the ceiling and the grab button.
        player.LookAt(player.EyePosition() + Vec3(0.01f, 3, 0));
        player.Press(test::Verb::Grab);
        player.Wait(0.5f);
        return puffed && puffs >= 2 ? Progress::Done : Progress::GivenUp;
    }

private:
    Ref<CigaPack> _pack;
};

const RegisterPurpose<Smoke> registered("smoke");

}  // namespace
}  // namespace fernwick::soak
