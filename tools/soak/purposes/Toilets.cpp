#include "game/messes/toilets/Toilet.h"
#include "game/messes/toilets/ToiletCabineDoor.h"
#include "game/progress/income/IncomeLogic.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Goes into a cabin with a soiled toilet, flushes it, and scrubs its bowl with the brush that Use brings until it
/// pays.
class Toilets final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<Toilet>> soiled;
        for (const Ref<Toilet>& toilet : FindComponents<Toilet>()) {
            if (toilet->Owner().IsActive() && !toilet->IsCleaned()) soiled.push_back(toilet);
        }
        if (soiled.empty()) return false;
        const Vec3 player = bot.Player().Position();
        _toilet = bot.NearestOfAFew(
            soiled, [&](const Ref<Toilet>& toilet) { return FlatDistance(toilet->Owner().Position(), player); });
        _paidBefore = Paid();
        _flushed = false;
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_toilet); }

    Progress Step(Bot& bot) override {
        if (!_toilet || !_toilet->Owner().IsActive()) return Progress::GivenUp;
        if (Paid() > _paidBefore) return Progress::Done;
        if (_toilet->IsCleaned()) {
            bot.Player().Wait(1);
            return Paid() > _paidBefore ? Progress::Done : Progress::GivenUp;
        }
        test::Player& player = bot.Player();
        const Ref<SceneObject> toilet = _toilet->Owner();
        // A shut cabin is opened by the knob on its door first.
        if (const Ref<ToiletCabineDoor> door = DoorOf(*toilet); door && !door->IsOpen()) {
            const Vec3 hinge = door->Owner().Position();
            if (!WalkNear(bot, {hinge.x + 0.55f, 0, hinge.z + 0.8f}, 0.3f)) return Progress::Going;
            player.LookAt(*door->Owner().Find("Pivot/Button"));
            player.Press(test::Verb::Grab);
            player.Wait(0.8f);
            return door->IsOpen() ? Progress::Going : Progress::GivenUp;
        }
        // From the restroom's floor in through the cabin's doorway, straight up to the bowl.
        const Vec3 doorway = toilet->Position() + toilet->Forward() * 1.05f;
        if (!WalkNear(bot, doorway + toilet->Forward() * 0.9f, 0.4f)) return Progress::Going;
        if (FlatDistance(player.Position(), doorway) > 0.3f && !player.WalkTo({doorway.x, 0, doorway.z})) {
            return Progress::GivenUp;
        }
        // A lid that is down is lifted first.
        if (const Ref<SceneObject> lift = toilet->Find("Lid/Open"); lift && lift->IsActive()) {
            player.LookAt(*lift);
            player.Wait(0.1f);
            player.Press(test::Verb::Grab);
            player.Wait(1);
            return Progress::Going;
        }
        if (!_flushed) {
            player.LookAt(*toilet->Find("Button"));
            player.Press(test::Verb::Grab);
            player.Wait(0.8f);
            _flushed = true;
        }
        const Vec3 stain = toilet->Find("Stain/Decal")->Position();
        player.LookAt(stain);
        player.Hold(test::Verb::Use);
        static_cast<void>(player.WaitUntil(
            [&, step = 0]() mutable {
                const float angle = float(step++) * 0.9f;
                player.LookAt(stain + Vec3(std::cos(angle) * 0.06f, 0, std::sin(angle) * 0.04f));
                return !_toilet || _toilet->IsCleaned();
            },
            6));
        player.Release(test::Verb::Use);
        return Progress::Going;
    }

private:
    static Ref<ToiletCabineDoor> DoorOf(const SceneObject& toilet) {
        Ref<ToiletCabineDoor> nearest;
        float best = 1.6f;
        for (const Ref<ToiletCabineDoor>& door : FindComponents<ToiletCabineDoor>()) {
            const float distance = Distance(door->Owner().Position(), toilet.Position());
            if (distance < best) {
                best = distance;
                nearest = door;
            }
        }
        return nearest;
    }

    static int Paid() { return OfTheClub<IncomeLogic>().GetCount(IncomeType::DirtCleanPoop); }

    Ref<Toilet> _toilet;
    int _paidBefore = 0;
    bool _flushed = false;
};

const RegisterPurpose<Toilets> registered("toilets");

}  // namespace
}  // namespace fernwick::soak
