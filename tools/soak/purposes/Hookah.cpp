#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/props/hookah/HookahTube.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Takes up the lounge hookah's mouthpiece or the vape, draws on it twice, and lets it go again.
class Hookah final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<HookahTube>> tubes;
        for (const Ref<HookahTube>& tube : FindComponents<HookahTube>()) {
            const Ref<Pickup> pickup = tube->GetComponent<Pickup>();
            if (tube->Owner().IsActive() && pickup && pickup->IsGrabbable() && !pickup->CheckIsGrabbed() &&
                !pickup->IsHeldByActor())
                tubes.push_back(tube);
        }
        if (tubes.empty()) return false;
        _tube = bot.Random().Pick(tubes);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_tube); }

    Progress Step(Bot& bot) override {
        if (!_tube || !_tube->Owner().IsActive()) return Progress::GivenUp;
        test::Player& player = bot.Player();
        const Ref<HandsGrabber> hand = FindComponent<HandsGrabber>();
        const Ref<Pickup> pickup = _tube->GetComponent<Pickup>();
        if (!hand || !pickup) return Progress::GivenUp;
        if (hand->GrabbedPickup() != pickup) {
            const Vec3 at = _tube->Owner().Position();
            if (!WalkNear(bot, {at.x, 0, at.z}, 0.9f)) return Progress::Going;
            // Let go anywhere, the vape or the mouthpiece may lie among litter, gloves and messes: the crosshair goes
            // over what shows of it until the hand would take it.
            if (!FindOnTheFloor(bot, Ref<SceneObject>(_tube->Owner()))) return Progress::GivenUp;
            player.Press(test::Verb::Grab);
            if (!player.WaitUntil([&] { return hand->GrabbedPickup() == pickup; }, 1.5f)) return Progress::GivenUp;
            player.Wait(0.5f);
        }
        // Use on a stain or crumbs where it lay would bring the tool for them instead, and on the dance floor it
        // dances.
        if (!StepOutOfZones(bot) || !LookUpClearOfUses(bot)) return Progress::Going;
        int puffs = 0;
        for (int draw = 0; draw < 2; ++draw) {
            player.Hold(test::Verb::Use);
            if (player.WaitUntil([&] { return !_tube || _tube->IsPuffing(); }, 1.5f) && _tube) ++puffs;
            player.Wait(0.8f);
            player.Release(test::Verb::Use);
            player.Wait(1.5f);
        }
        player.LookAt(player.EyePosition() + Vec3(0.01f, 3, 0));
        player.Press(test::Verb::Grab);
        player.Wait(0.5f);
        return puffs == 2 ? Progress::Done : Progress::GivenUp;
    }

private:
    Ref<HookahTube> _tube;
};

const RegisterPurpose<Hookah> registered("hookah");

}  // namespace
}  // namespace fernwick::soak
