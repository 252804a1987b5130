#include "engine/audio/Audio.h"
#include "engine/scene/Scenes.h"
#include "game/club/audio/InputTriggerPressAudio.h"
#include "game/club/audio/PlantAudio.h"
#include "game/club/audio/TriggerInteractAudio.h"
#include "game/club/promo/CrossPromoController.h"
#include "game/club/promo/CrossPromoScreen.h"
#include "game/club/promo/StoreLink.h"
#include "game/club/till/CashRegister.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/props/breakables/Breakable.h"
#include "soak/Walking.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

bool Heard(std::string_view sound) { return !Audio::Playing(AudioEventId::Of(sound)).empty(); }
bool IsHolding() { return OfTheClub<IHeldItemProvider>().IsHoldingAnything(); }

/// Throws what the hand holds at the point from where the player stands, the crosshair on it until it leaves the hand.
bool ThrowAt(test::Player& player, Vec3 point) {
    player.LookAt(point);
    player.Wait(0.3f);
    player.Press(test::Verb::Throw);
    return player.TrackUntil([&] { return point; }, [] { return !IsHolding(); });
}

/// Walks up to the bar's till from the hall and presses its key, opening or shutting the drawer.
class Till final : public Purpose {
public:
    bool Choose(Bot&) override {
        _till = FindComponent<CashRegister>();
        return bool(_till);
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_till); }

    Progress Step(Bot& bot) override {
        if (!_till) return Progress::GivenUp;
        bot.EmptyHand();
        const Ref<SceneObject> key = _till->Owner().Find("Key");
        if (!key || !WalkNear(bot, {6.7f, 0, _till->Owner().Position().z}, 0.4f)) return Progress::Going;
        const bool wasOpen = _till->IsOpened();
        test::Player& player = bot.Player();
        player.LookAt(*key);
        player.Wait(0.2f);
        player.Press(test::Verb::Grab);
        player.Wait(0.5f);
        return _till->IsOpened() != wasOpen ? Progress::Done : Progress::Going;
    }

private:
    Ref<CashRegister> _till;
};

/// In the janitor's room, looks at a promotion screen until its frame lights and presses it, which asks the store
/// for the game arriving on the first screen.
class Promo final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<CrossPromoScreen>> screens;
        for (const Ref<CrossPromoScreen>& screen : FindComponents<CrossPromoScreen>(Inactive::Include)) {
            screens.push_back(screen);
        }
        if (screens.empty()) return false;
        _screen = bot.Random().Pick(screens);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_screen); }

    Progress Step(Bot& bot) override {
        if (!_screen) return Progress::GivenUp;
        bot.EmptyHand();
        const Vec3 at = _screen->Owner().Position();
        // Below it, out from the lockers in the corner and the boiler's flue.
        if (!WalkNear(bot, {Clamp(at.x, 4.0f, 6.0f), 0, at.z - 1.2f}, 0.4f)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(_screen->Owner());
        if (!player.WaitUntil([&] { return _screen && _screen->IsHovered(); }, 1)) return Progress::Going;
        const size_t asked = StoreLink::Opened().size();
        player.Press(test::Verb::Grab);
        player.Wait(0.2f);
        return StoreLink::Opened().size() > asked ? Progress::Done : Progress::Going;
    }

private:
    Ref<CrossPromoScreen> _screen;
};

/// Takes up the party horn and swings it with Hit, listening for its honk.
class Horn final : public Purpose {
public:
    bool Choose(Bot&) override {
        for (const Ref<InputTriggerPressAudio>& horn : FindComponents<InputTriggerPressAudio>()) {
            const Ref<Pickup> pickup = horn->Owner().GetComponent<Pickup>();
            if (pickup && pickup->IsGrabbable() && !pickup->IsHeldByActor()) _horn = pickup;
        }
        return bool(_horn);
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_horn); }

    Progress Step(Bot& bot) override {
        if (!_horn) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (!_horn->CheckIsGrabbed()) {
            bot.EmptyHand();
            const Vec3 at = _horn->Owner().Position();
            if (!WalkNear(bot, {at.x, 0, at.z}, 1.1f)) return Progress::Going;
            player.LookAt(_horn->Owner());
            player.Wait(0.3f);
            player.Press(test::Verb::Grab);
            player.Wait(0.6f);
            return Progress::Going;
        }
        player.Press(test::Verb::Hit);
        return player.WaitUntil([] { return Heard("sounds/club_fixtures#horn_honk"); }, 0.5f) ? Progress::Done
                                                                                              : Progress::Going;
    }

private:
    Ref<Pickup> _horn;
};

/// Takes a bottle and throws it through the fronds of one of the hall's ferns from a step or two off, listening for
/// their rustle.
class Fern final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<PlantAudio>> ferns;
        for (const Ref<PlantAudio>& fern : FindComponents<PlantAudio>()) ferns.push_back(fern);
        if (ferns.empty()) return false;
        _fern = bot.Random().Pick(ferns);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_fern); }

    Progress Step(Bot& bot) override {
        if (!_fern) return Progress::GivenUp;
        if (!TakeBottle(bot)) return Progress::Going;
        // From the side of the hall's middle, where nothing stands between.
        const Vec3 at = _fern->Owner().Position();
        const Vec3 away = Normalized(Flat(-at)) * 1.8f;
        if (!WalkNear(bot, Flat(at) + away, 0.4f)) return Progress::Going;
        if (!ThrowAt(bot.Player(), at + Vec3(0, 0.9f, 0))) return Progress::Going;
        return bot.Player().WaitUntil([&] { return _fern && _fern->IsPlaying(); }, 1) ? Progress::Done
                                                                                      : Progress::Going;
    }

private:
    Ref<PlantAudio> _fern;
};

/// Takes a bottle and throws it through the bead curtain in the VIP room's door from the hall, listening for the
/// beads' clink.
class Beads final : public Purpose {
public:
    bool Choose(Bot&) override {
        for (const Ref<TriggerInteractAudio>& curtain : FindComponents<TriggerInteractAudio>()) _curtain = curtain;
        return bool(_curtain);
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_curtain); }

    Progress Step(Bot& bot) override {
        if (!_curtain) return Progress::GivenUp;
        if (!TakeBottle(bot)) return Progress::Going;
        const Ref<SceneObject> curtain = _curtain->Owner();
        // Before the doorway on the side the beads face away from, throwing through it.
        if (!WalkNear(bot, curtain->TransformPoint({0, 0, 1.1f}) * Vec3(1, 0, 1), 0.4f)) return Progress::Going;
        bot.Player().Wait(1.5f);  // for the VIP room's drapes to draw back
        if (!ThrowAt(bot.Player(), curtain->TransformPoint({0, 1.2f, -1.5f}))) return Progress::Going;
        return bot.Player().WaitUntil([] { return Heard("sounds/club_fixtures#beads_clink"); }, 1) ? Progress::Done
                                                                                                   : Progress::Going;
    }

private:
    Ref<TriggerInteractAudio> _curtain;
};

const RegisterPurpose<Till> till("till");
const RegisterPurpose<Promo> promo("promo");
const RegisterPurpose<Horn> horn("horn");
const RegisterPurpose<Fern> fern("fern");
const RegisterPurpose<Beads> beads("beads");

}  // namespace
}  // namespace fernwick::soak
