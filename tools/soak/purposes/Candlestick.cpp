#include "game/weapons/fire/Candlestick.h"

#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"
#include "game/player/finder/ItemFinderService.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Heights over a candle's foot that the crosshair tries, its top first: the holder's own collider, which stands for
/// the candle in the cup, reaches most of the way up it.
constexpr std::array CandleAims{0.22f, 0.2f, 0.17f, 0.14f, 0.1f, 0.06f};
/// Heights over an empty cup's rim that the crosshair tries when a candle goes back: the cup's snap point stands as
/// tall as a candle.
constexpr std::array CupAims{0.12f, 0.18f, 0.06f, 0.22f, 0.02f};

/// Takes a candle out of a candlestick's cup with a grab, and sets it back in the cup with another.
class CandlestickPurpose final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<SocketBase>> held;
        for (const Ref<Candlestick>& holder : FindComponents<Candlestick>()) {
            for (const Ref<SocketBase>& cup : holder->GetComponentsInChildren<SocketBase>()) {
                const Ref<Socketable> candle = cup->GetFirst();
                if (candle && candle->GetPickup() && candle->GetPickup()->IsGrabbable()) held.push_back(cup);
            }
        }
        if (held.empty()) return false;
        _cup = bot.Random().Pick(held);
        _candle = _cup->GetFirst();
        _taken = false;
        _tries = 0;
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_cup); }

    Progress Step(Bot& bot) override {
        if (!_cup || !_candle || ++_tries > 6) {
            // Whatever it came away with is put down, not carried off into the next walk.
            bot.EmptyHand();
            return Progress::GivenUp;
        }
        test::Player& player = bot.Player();
        // With a mop or a bottle in it, the hand shows the candlestick over every candle, never a cup: it is thrown
        // away on the way, not at the candlestick.
        if (!_taken && !_candle->GetPickup()->CheckIsGrabbed()) bot.EmptyHand();
        const Vec3 at = _cup->Owner().Position();
        if (!WalkNear(bot, {at.x, 0, at.z}, 1.0f)) return Progress::Going;
        if (!_candle->GetPickup()->CheckIsGrabbed()) {
            if (_taken) return _cup->Holds(*_candle) ? Progress::Done : Progress::GivenUp;
            // A player looks until the hand shows the candle, not the candlestick, before the grab.
            if (!AimAtCandle(player)) return Progress::Going;
            player.Press(test::Verb::Grab);
            player.Wait(0.6f);
            _taken = _candle && _candle->GetPickup()->CheckIsGrabbed();
            // Should the grab take the candlestick all the same, it is let go where it was taken, just over its place,
            // rather than thrown off with its candles or walked off with.
            if (!_taken) SetDown(bot);
            return Progress::Going;
        }
        // The hand shows the candlestick over much of a cup from the side, and a grab at the candlestick lets the
        // candle fall and takes the candlestick instead: a player moves the crosshair until the hand shows the cup.
        if (!AimAtEmptyCup(player)) return Progress::Going;
        player.Press(test::Verb::Grab);
        player.Wait(1);
        return Progress::Going;
    }

private:
    /// Looks over the candle from its top down until the hand shows a candle rather than the candlestick; a
    /// neighbouring cup's, which can stand in front of it, is as good, and becomes the one to put back.
    bool AimAtCandle(test::Player& player) {
        const ItemFinderService& finder = OfTheClub<ItemFinderService>();
        for (const float up : CandleAims) {
            if (!_candle || !_cup) return false;
            player.LookAt(_candle->Owner().TransformPoint({0, up, 0}));
            player.Wait(0.1f);
            const Ref<SceneObject> found = finder.LookAtObject();
            const Ref<SocketBase> cup = found ? found->GetComponent<SocketBase>() : nullptr;
            const Ref<Socketable> candle = cup ? cup->GetFirst() : nullptr;
            if (!candle || !candle->GetPickup() || !cup->Owner().GetComponentInParent<Candlestick>()) continue;
            _cup = cup;
            _candle = candle;
            return true;
        }
        return false;
    }

    /// Looks over the cup that the candle came out of, and then over the holder's other empty cups, until the hand
    /// shows one of them; that one becomes the cup to put it back in.
    bool AimAtEmptyCup(test::Player& player) {
        if (!_cup) return false;
        const Ref<Candlestick> holder = _cup->Owner().GetComponentInParent<Candlestick>();
        if (!holder) return false;
        std::vector<Ref<SocketBase>> empty{_cup};
        for (const Ref<SocketBase>& cup : holder->GetComponentsInChildren<SocketBase>()) {
            if (cup != _cup && !cup->GetFirst()) empty.push_back(cup);
        }
        const ItemFinderService& finder = OfTheClub<ItemFinderService>();
        for (const Ref<SocketBase>& cup : empty) {
            for (const float up : CupAims) {
                if (!cup || !_candle) return false;
                player.LookAt(cup->Owner().TransformPoint({0, up, 0}));
                player.Wait(0.1f);
                const Ref<SceneObject> found = finder.LookAtObject();
                const Ref<SocketBase> shown = found ? found->GetComponent<SocketBase>() : nullptr;
                if (!shown || shown->GetFirst() || std::ranges::find(empty, shown) == empty.end()) continue;
                _cup = shown;
                return true;
            }
        }
        return false;
    }

    void SetDown(Bot& bot) {
        test::Player& player = bot.Player();
        if (!test::Player::HeldItem()) return;
        if (_cup) player.LookAt(_cup->Owner().Position() - Vec3(0, 0.2f, 0));
        player.Wait(0.3f);
        player.Press(test::Verb::Grab);
        player.Wait(0.5f);
        bot.EmptyHand();
    }

    Ref<SocketBase> _cup;
    Ref<Socketable> _candle;
    bool _taken = false;
    int _tries = 0;
};

const RegisterPurpose<CandlestickPurpose> registered("candlestick");

}  // namespace
}  // namespace fernwick::soak
