/*
 * Sets fire to a poster with a lighter, both picked at random by Choose from those still usable.
 * Step first gets the lighter into the hand, then goes to the poster and holds the flame on it,
 * with a separate limit on the attempts at each half. Lighters that could not be taken go on a
 * list shared by all runs, which later choices consult.
 */
#include "game/grab/pickups/Pickup.h"
#include "game/messes/posters/PostersLogic.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/props/fire/DissolvePickupFireAffectable.h"
#include "game/weapons/fire/Zippo.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// The lighters given up on, and where each lay: one thrown away into the bowling lanes' pit lies under the pins' hood,
/// where no eye sees it, until a game there clears the lane or the next day begins. It is left alone while it lies
/// there.
std::vector<std::pair<Ref<SceneObject>, Vec3>>& OutOfReach() {
    static std::vector<std::pair<Ref<SceneObject>, Vec3>> lighters;
    return lighters;
}

bool IsOutOfReach(const SceneObject& lighter) {
    // Entries whose lighter no longer exists are dropped before the search. The rest match on both
    // object and place, so a lighter that has moved 0.05 or more from where it was given up can be
    // chosen again.
    std::erase_if(OutOfReach(), [](const auto& given) { return !given.first; });
    return std::ranges::any_of(OutOfReach(), [&](const auto& given) {
        return given.first.Get() == &lighter && Distance(given.second, lighter.Position()) < 0.05f;
    });
}

/// Takes the lighter, walks up to a poster that is up and holds the flame to its middle strip, steering it onto the
/// paper as it sees it miss, until the poster burns.
class BurnPoster final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        const Ref<PostersLogic> logic = FindComponent<PostersLogic>();
        if (!logic) return false;
        std::vector<Ref<Poster>> posters = logic->GetAllActiveConnectedPosters();
        std::erase_if(posters, [](const Ref<Poster>& poster) {
            const Ref<DissolvePickupFireAffectable> burn = poster->GetComponent<DissolvePickupFireAffectable>();
            return !poster->Owner().IsActive() || !burn || burn->IsFired();
        });
        std::vector<Ref<Zippo>> lighters = FindComponents<Zippo>();
        std::erase_if(lighters, [](const Ref<Zippo>& lighter) {
            const Ref<Pickup> pickup = lighter->GetComponent<Pickup>();
            // A lighter that is already grabbed stays in the choice only if it is the held item.
            return !pickup || !pickup->IsGrabbable() || (pickup->CheckIsGrabbed() && !InHand(lighter->Owner())) ||
                   IsOutOfReach(lighter->Owner());
        });
        if (posters.empty() || lighters.empty()) return false;
        _poster = bot.Random().Pick(posters);
        _lighter = bot.Random().Pick(lighters)->Owner();
        return true;
    }

    std::optional<Vec3> Where() const override {
        return _lighter && InHand(*_lighter) ? PlaceOf(_poster) : PlaceOf(_lighter);
    }

    Progress Step(Bot& bot) override {
        if (!_poster || !_lighter || !_poster->Owner().IsActive()) return Progress::GivenUp;
        const Ref<DissolvePickupFireAffectable> burn = _poster->GetComponent<DissolvePickupFireAffectable>();
        // Asked before the connection, so a poster that has caught fire counts as done even if it
        // is no longer connected.
        if (burn->IsFired()) return Progress::Done;
        if (!_poster->IsConnected()) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (!InHand(*_lighter)) {
            // Counts each step begun without the lighter, also one that ends while still walking;
            // the fifth gives up and notes where it lies.
            if (++_reaches > 4) {
                OutOfReach().emplace_back(_lighter, _lighter->Position());
                return Progress::GivenUp;
            }
            bot.EmptyHand();
            if (!WalkInReachOf(bot, *_lighter)) return Progress::Going;
            if (!LookUntilFound(bot, _lighter)) return _lighter ? Progress::Going : Progress::GivenUp;
            player.Wait(0.2f);
            player.Press(test::Verb::Grab);
            player.Wait(0.5f);
            return Progress::Going;
        }
        if (++_tries > 4) return Progress::GivenUp;
        const SceneObject& middle = *_poster->Owner().Find("Middle");
        const Vec3 target = middle.Position();
        // With the middle at (2, 1.5, 3) and the poster facing (0, 0, 1), the bot stands near (2,
        // 0, 3.55).
        const Vec3 front = target + _poster->Owner().Forward() * 0.55f;
        if (!WalkNear(bot, {front.x, 0, front.z}, 0.25f)) return Progress::Going;
        const Ref<SceneObject> flame = _lighter->Find("Flame");
        player.Hold(test::Verb::Use);
        Vec3 aim = target;
        for (int look = 0; look < 30 && !burn->IsFired(); ++look) {
            player.LookAt(aim);
            if (player.WaitUntil([&] { return burn->IsFired(); }, 0.1f)) break;
            if (!flame) continue;
            // Takes from the flame's offset to the target the part along its own direction,
            // leaving the sideways miss. With forward (0, 0, 1) and an offset of (0.1, 0, 0.5),
            // the miss is (0.1, 0, 0) and the aim moves 0.07 in x. The shifts add up from look to
            // look.
            const Vec3 out = target - flame->Position();
            aim += (out - flame->Forward() * Dot(out, flame->Forward())) * 0.7f;
        }
        // Every way out of the loop comes through here, so the button is not left held for the
        // next step.
        player.Release(test::Verb::Use);
        return burn->IsFired() ? Progress::Done : Progress::Going;
    }

private:
    static bool InHand(const SceneObject& item) {
        const Ref<Component> held = OfTheClub<IHeldItemProvider>().HeldItem().As<Component>();
        return held && &held->Owner() == &item;
    }

    Ref<Poster> _poster;
    Ref<SceneObject> _lighter;
    int _reaches = 0;
    int _tries = 0;
};

const RegisterPurpose<BurnPoster> registered("burn_poster");

}  // namespace
}  // namespace fernwick::soak
