/*
 * Shared steps for errands that carry a gadget to an opponent: choosing both, then fetching,
 * approaching, aiming and shooting. A step that returns an optional gives nothing when the caller
 * may go on within the same Step, and a Progress when it must return. After Going, the next Step
 * starts from the top and learns from the hand and the counters how far the errand has come.
 */
#include "soak/purposes/Gadgets.h"

#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "soak/Walking.h"

namespace fernwick::soak {

namespace {
IHeldItemProvider& Held() { return OfTheClub<IHeldItemProvider>(); }
}  // namespace

bool GadgetErrand::Choose(Bot& bot) {
    std::vector<Ref<SceneObject>> gadgets;
    Gather(gadgets);
    std::erase_if(gadgets, [this](const Ref<SceneObject>& gadget) {
        const Ref<Pickup> pickup = gadget ? gadget->GetComponent<Pickup>() : nullptr;
        if (!pickup || !pickup->IsGrabbable()) return true;
        const Ref<Pickup> held = Held().TryGetHeldComponent<Pickup>();
        // A grabbed gadget stays a candidate only if it is the one in the player's own hand.
        return pickup->CheckIsGrabbed() && held != pickup;
    });
    if (gadgets.empty()) return false;
    _gadget = bot.Random().Pick(gadgets);
    _opponent = PickOpponent(bot);
    // An unsuitable opponent refuses the errand; no second one is picked.
    return _opponent && Suits(*_opponent);
}

bool GadgetErrand::IsInHand() const {
    const Ref<Pickup> held = Held().TryGetHeldComponent<Pickup>();
    return _gadget && held && &held->Owner() == _gadget.Get();
}

std::optional<Progress> GadgetErrand::Fetch(Bot& bot) {
    if (IsInHand()) return std::nullopt;
    // Walks, looks and grabs that fail all count, so a fifth call with the gadget still out of the
    // hand gives up.
    if (++_reaches > 4) return Progress::GivenUp;
    bot.EmptyHand();
    if (!WalkInReachOf(bot, *_gadget)) return Progress::Going;
    test::Player& player = bot.Player();
    if (!LookUntilFound(bot, _gadget)) return _gadget ? Progress::Going : Progress::GivenUp;
    player.Wait(0.2f);
    player.Press(test::Verb::Grab);
    // It flies to the hand before it can be used; thrown away on its way, it would be fetched for good.
    static_cast<void>(player.WaitUntil([] { return !Held().PickupInTransition(); }, 2));
    // Going even after a good grab: the next call finds the gadget in hand and lets the errand go
    // on.
    return Progress::Going;
}

std::optional<Progress> GadgetErrand::ReachOpponent(Bot& bot, float within) {
    if (!_gadget || !_opponent) return Progress::GivenUp;
    if (const std::optional<Progress> fetching = Fetch(bot)) return fetching;
    // Counted after the fetch, so steps spent fetching use up none of the six goes.
    if (++_goes > 6) return Progress::GivenUp;
    if (!Approach(bot, within)) return Progress::Going;
    return std::nullopt;
}

std::optional<Progress> GadgetErrand::FaceTheHead(Bot& bot) {
    if (const std::optional<Progress> reaching = ReachOpponent(bot, _within)) return reaching;
    test::Player& player = bot.Player();
    player.LookAt(HeadOf(*_opponent).Position());
    player.Wait(0.1f);
    return std::nullopt;
}

bool GadgetErrand::Approach(Bot& bot, float within) const {
    if (!WalkNear(bot, test::Feet(*_opponent), within) || !_opponent) return false;
    // The opponent can vanish during either walk, so it is tested after both; callers may
    // dereference it only on true.
    return StepOutOfZones(bot) && _opponent;
}

bool GadgetErrand::TrackAndShoot(Bot& bot, const std::function<Vec3(const Actor&)>& point) {
    test::Player& player = bot.Player();
    const Ref<Actor> opponent = _opponent;
    // With the opponent gone the aim falls back to the player's own eye and onIt stays false, so
    // nothing is fired.
    const auto at = [&] { return opponent ? point(*opponent) : player.EyePosition(); };
    const auto onIt = [&] {
        const Ref<SceneObject> aimed = test::Player::Aimed();
        return opponent && aimed && aimed->IsChildOf(opponent->Owner()) && Stops(*aimed);
    };
    if (!player.TrackUntil(at, onIt, 1.5f)) {
        // Successive misses shrink the distance from 3 to 2.2, 1.4 and then 0.8, where it stays.
        _within = Max(0.8f, _within - 0.8f);
        return false;
    }
    player.Press(test::Verb::Use);
    player.Wait(0.6f);
    return true;
}

Progress GadgetErrand::ShootUntil(Bot& bot, const std::function<bool(const Actor&)>& done,
                                  const std::function<Vec3(const Actor&)>& point) {
    if (!_gadget || !_opponent) return Progress::GivenUp;
    // Tested before the shot limit, so the work of the eighth shot still counts on the next step.
    if (done(*_opponent)) return Progress::Done;
    if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
    constexpr int MostShots = 8;
    if (_shots >= MostShots) return Progress::GivenUp;
    if (!Approach(bot, _within)) return Progress::Going;
    if (TrackAndShoot(bot, point)) ++_shots;
    return Progress::Going;
}

}  // namespace fernwick::soak
