#include "game/messes/dirt/Dirt.h"
#include "game/painting/progress/PaintableContainer.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/progress/money/MoneySystem.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Finds a stain on the floor and wipes it with whatever tool its Use brings, spraying a dried one first, until the
/// board or the counter shows that it paid.
class Clean final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<Dirt>> stains;
        for (const Ref<Dirt>& stain : FindComponents<Dirt>()) {
            if (stain->Owner().IsActive() && !stain->IsCleared()) stains.push_back(stain);
        }
        if (stains.empty()) return false;
        const Vec3 player = bot.Player().Position();
        _stain = bot.NearestOfAFew(
            stains, [&](const Ref<Dirt>& stain) { return FlatDistance(stain->Owner().Position(), player); });
        _paidBefore = Paid();
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_stain); }

    Progress Step(Bot& bot) override {
        if (Paid() > _paidBefore) return Progress::Done;
        if (!_stain || !_stain->Owner().IsActive()) return Progress::GivenUp;
        if (_stain->IsCleared()) {
            // The pay comes a moment after the last stroke.
            bot.Player().Wait(1);
            return Paid() > _paidBefore ? Progress::Done : Progress::GivenUp;
        }
        const Vec3 center = _stain->Owner().Position();
        test::Player& player = bot.Player();
        if (const Ref<PaintableContainer> crust = _stain->GetComponent<PaintableContainer>();
            crust && crust->IsDirty()) {
            Spray(bot, *crust, center);
            return Progress::Going;
        }
        if (!WalkNear(bot, center, 0.9f)) return Progress::Going;
        player.Mop(*_stain);
        return Progress::Going;
    }

private:
    /// What the night's work has brought so far, on the board and on the counter.
    static int64_t Paid() {
        return OfTheClub<IncomeLogic>().TotalPendingIncome() + OfTheClub<MoneySystem>().CurrentMoney();
    }

    /// The agent comes for a dried stain, and lands where the player looks from a step back.
    static void Spray(Bot& bot, const PaintableContainer& crust, Vec3 center) {
        test::Player& player = bot.Player();
        if (!WalkNear(bot, center, 1.4f)) return;
        player.LookAt(center);
        player.Press(test::Verb::Use);
        player.Hold(test::Verb::Use);
        static_cast<void>(player.WaitUntil([&] { return !crust.IsDirty(); }, 3));
        player.Release(test::Verb::Use);
    }

    Ref<Dirt> _stain;
    int64_t _paidBefore = 0;
};

const RegisterPurpose<Clean> registered("clean");

}  // namespace
}  // namespace fernwick::soak
