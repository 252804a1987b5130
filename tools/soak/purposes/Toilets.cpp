/*
 * Cleans one soiled toilet over repeated calls of Step, each of which looks at the toilet afresh
 * and does the next thing still lacking: the way into the cabin, the lid, the flush, the
 * scrubbing. Success is read from the club's income count and not from the toilet, so Choose must
 * run first to note where that count stood.
 */
#include "game/messes/toilets/Toilet.h"
#include "game/progress/income/IncomeLogic.h"
#include "soak/Bot.h"
#include "soak/purposes/Restroom.h"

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
        // Only a rise above this counts as pay: with 3 noted here, Step is done once Paid gives 4.
        _paidBefore = Paid();
        _flushed = false;
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_toilet); }

    Progress Step(Bot& bot) override {
        if (!_toilet || !_toilet->Owner().IsActive()) return Progress::GivenUp;
        if (Paid() > _paidBefore) return Progress::Done;
        // Clean but not yet paid: the income gets one second to be counted before the errand is
        // given up.
        if (_toilet->IsCleaned()) {
            bot.Player().Wait(1);
            return Paid() > _paidBefore ? Progress::Done : Progress::GivenUp;
        }
        test::Player& player = bot.Player();
        const Ref<SceneObject> toilet = _toilet->Owner();
        if (const std::optional<Progress> onTheWay = IntoTheCabin(bot, *toilet)) return *onTheWay;
        // A lid that is down is lifted first.
        if (const Ref<SceneObject> lift = toilet->Find("Lid/Open"); lift && lift->IsActive()) {
            player.LookAt(*lift);
            player.Wait(0.1f);
            player.Press(test::Verb::Grab);
            player.Wait(1);
            return Progress::Going;
        }
        // Pressed once per choice of toilet; later steps that come back to scrub on skip it.
        if (!_flushed) {
            player.LookAt(*toilet->Find("Button"));
            player.Press(test::Verb::Grab);
            player.Wait(0.8f);
            _flushed = true;
        }
        const Vec3 stain = toilet->Find("Stain/Decal")->Position();
        player.LookAt(stain);
        player.Hold(test::Verb::Use);
        // The condition also moves the crosshair: each call takes it 0.9 radians further round a
        // small ellipse, so about seven calls make a round. Its result is dropped, as the next
        // Step judges from Paid and IsCleaned whether to scrub again.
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
    static int Paid() { return OfTheClub<IncomeLogic>().GetCount(IncomeType::DirtCleanPoop); }

    Ref<Toilet> _toilet;
    int _paidBefore = 0;
    bool _flushed = false;
};

const RegisterPurpose<Toilets> registered("toilets");

}  // namespace
}  // namespace fernwick::soak
