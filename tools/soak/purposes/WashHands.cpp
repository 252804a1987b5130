#include "game/messes/hands/FaucetSystem.h"
#include "game/messes/hands/HandAffectable.h"
#include "game/messes/hands/HandDryer.h"
#include "soak/Bot.h"
#include "soak/Walking.h"
#include "soak/purposes/Pipe.h"

namespace fernwick::soak {
namespace {

/// Washes the hand at one of the restroom's basins and dries it under a dryer; with every basin dry, mends the pipe
/// first.
class WashHands final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _hand = FindComponent<HandAffectable>();
        _others.clear();
        _mend.reset();
        std::vector<Ref<SceneObject>> sinks;
        // A basin whose joint of the pipe, or one before it, pours onto the floor has no water: a player sees the
        // tap run dry and goes to another, or mends the pipe first.
        for (const char* name : {"Club/Restroom/Sink1", "Club/Restroom/Sink2", "Club/Restroom/Sink3"}) {
            if (const Ref<SceneObject> sink = Scenes::Find(name); sink && sink->IsActive() && HasWater(*sink))
                sinks.push_back(sink);
        }
        if (!_hand) return false;
        if (sinks.empty()) {
            // The open joint of the pipe takes all the water that would reach the taps.
            _mend = std::make_unique<Pipe>(Pipe::OnlyMend{});
            return _mend->Choose(bot);
        }
        const Vec3 player = bot.Player().Position();
        _sink = bot.NearestOfAFew(sinks,
                                  [&](const Ref<SceneObject>& sink) { return FlatDistance(sink->Position(), player); });
        // The others, nearest first, for when the pipe leaves this one's tap dry; with all three dry the pipe comes
        // first.
        std::ranges::sort(sinks, {},
                          [&](const Ref<SceneObject>& sink) { return FlatDistance(sink->Position(), player); });
        for (const Ref<SceneObject>& sink : sinks) {
            if (sink != _sink) _others.push_back(sink);
        }
        _washed = false;
        return true;
    }

    std::optional<Vec3> Where() const override { return _mend ? _mend->Where() : PlaceOf(_sink); }

    Progress Step(Bot& bot) override {
        if (_mend) {
            const Progress mended = _mend->Step(bot);
            if (mended != Progress::Done) return mended;
            return Choose(bot) && !_mend ? Progress::Going : Progress::GivenUp;
        }
        if (!_hand || !_sink) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (!_washed) {
            if (!WalkNear(bot, Floor(_sink->Position() + _sink->Forward() * 0.55f), 0.45f)) return Progress::Going;
            // The pipe may have lost a tube on the way.
            if (!HasWater(*_sink)) return Choose(bot) ? Progress::Going : Progress::GivenUp;
            // With a tool in the hand, Use at the basin works the tool: the hand washes empty.
            bot.EmptyHand();
            player.LookAt(_sink->Position() + Vec3(0, -0.15f, 0));
            player.Hold(test::Verb::Use);
            player.Wait(2);
            player.Release(test::Verb::Use);
            if (_hand->Wetness() > 0.3f) {
                _washed = true;
                return Progress::Going;
            }
            if (_others.empty()) return Progress::GivenUp;
            _sink = _others.front();
            _others.erase(_others.begin());
            return Progress::Going;
        }
        const Ref<SceneObject> dryer = Scenes::Find("Club/Restroom/Dryer1");
        if (!dryer) return Progress::GivenUp;
        if (!WalkNear(bot, Floor(dryer->Position() + dryer->Forward() * 0.55f), 0.3f)) return Progress::Going;
        player.LookAt(dryer->Position() + Vec3(0, -0.2f, 0) + dryer->Forward() * 0.15f);
        static_cast<void>(player.WaitUntil([&] { return !_hand || _hand->Wetness() == 0; }, 3));
        return _hand && _hand->Wetness() == 0 ? Progress::Done : Progress::GivenUp;
    }

private:
    static bool HasWater(const SceneObject& sink) {
        const Ref<FaucetSystem> tap = sink.GetComponentInChildren<FaucetSystem>();
        return tap && tap->MaximmumValve() > 0;
    }
    static Vec3 Floor(Vec3 point) { return {point.x, 0, point.z}; }

    std::unique_ptr<Pipe> _mend;
    Ref<HandAffectable> _hand;
    Ref<SceneObject> _sink;
    std::vector<Ref<SceneObject>> _others;
    bool _washed = false;
};

const RegisterPurpose<WashHands> registered("wash_hands");

}  // namespace
}  // namespace fernwick::soak
