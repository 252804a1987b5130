#include "game/actors/body/carry/ActorCarryService.h"
#include "soak/Walking.h"
#include "soak/purposes/Guests.h"

namespace fernwick::soak {
namespace {

/// Knocks somebody out, with bottles on the head and fists, and carries the body a few metres off by its hand.
class KnockOut final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _opponent = PickOpponent(bot);
        return bool(_opponent);
    }

    std::optional<Vec3> Where() const override { return FeetOf(_opponent); }

    Progress Step(Bot& bot) override {
        if (!_opponent) return Progress::GivenUp;
        if (!IsKnockedOut(*_opponent)) {
            if (TakeBottle(bot) && _opponent) static_cast<void>(ThrowAtHead(bot, *_opponent));
            // One that gets up from a knockout by somebody else, or that cannot be hit, is left alone.
            if (++_throws > 8) return Progress::GivenUp;
            bot.Player().Wait(1);
            return Progress::Going;
        }
        return Carry(bot);
    }

    float Patience() const override { return 180; }

private:
    static bool IsCarrying() { return OfTheClub<ActorCarryService>().IsCarrying(); }

    Progress Carry(Bot& bot) {
        test::Player& player = bot.Player();
        const Ref<SceneObject> hand = _opponent->Owner().Find("Ragdoll/**/RightHandBody");
        if (!hand) return Progress::GivenUp;
        bot.EmptyHand();
        if (!WalkNear(bot, hand->Position(), 1.0f) || !hand) return Progress::Going;
        player.LookAt(*hand);
        player.Wait(0.2f);
        player.Press(test::Verb::Grab);
        if (!IsCarrying()) return Progress::Going;

        // A few metres off, the way the player came, and let go there.
        const Vec3 from = hand->Position();
        const Vec2 side = bot.Random().OnUnitCircle() * 3.0f;
        const Vec3 away = player.Position() + Vec3(side.x, 0, side.y);
        static_cast<void>(WalkNear(bot, away, 0.5f));
        const bool carried = IsCarrying() && FlatDistance(hand->Position(), from) > 1.5f;
        if (IsCarrying()) player.Press(test::Verb::Grab);
        // With a button under the crosshair, the grab pressed that instead.
        bot.EmptyHand();
        return carried ? Progress::Done : Progress::Going;
    }

    Ref<Actor> _opponent;
    int _throws = 0;
};

const RegisterPurpose<KnockOut> registered("knockout");

}  // namespace
}  // namespace fernwick::soak
