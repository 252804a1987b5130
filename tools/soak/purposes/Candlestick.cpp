#include "game/weapons/fire/Candlestick.h"

#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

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
        const Vec3 at = _cup->Owner().Position();
        if (!WalkNear(bot, {at.x, 0, at.z}, 1.0f)) return Progress::Going;
        if (!_candle->GetPickup()->CheckIsGrabbed()) {
            if (_taken) return _cup->Holds(*_candle) ? Progress::Done : Progress::GivenUp;
            player.LookAt(_candle->Owner().Position() + Vec3(0, 0.1f, 0));
            player.Wait(0.2f);
            player.Press(test::Verb::Grab);
            player.Wait(0.6f);
            _taken = _candle && _candle->GetPickup()->CheckIsGrabbed();
            // The grab can take the candlestick itself, which is a pickup too; a player who meant the candle puts it
            // back down rather than walking off with the holder and its cups.
            if (!_taken) bot.EmptyHand();
            return Progress::Going;
        }
        player.LookAt(_cup->Owner());
        player.Wait(0.2f);
        player.Press(test::Verb::Grab);
        player.Wait(1);
        return Progress::Going;
    }

private:
    Ref<SocketBase> _cup;
    Ref<Socketable> _candle;
    bool _taken = false;
    int _tries = 0;
};

const RegisterPurpose<CandlestickPurpose> registered("candlestick");

}  // namespace
}  // namespace fernwick::soak
