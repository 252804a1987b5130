#include "game/messes/scraper/ScrapperCleanblesManager.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Walks up to a gum patch on show and scrapes it off, with the scraper that Use on it hands over.
class Gum final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        const Ref<ScrapperCleanblesManager> manager = FindComponent<ScrapperCleanblesManager>();
        if (!manager) return false;
        std::vector<Ref<ScrapperCleanablesContainer>> stuck;
        for (const Ref<ScrapperCleanablesLogic>& owner :
             {manager->GumCleanablesLogic(), manager->ChocolateCleanablesLogic()}) {
            if (!owner) continue;
            for (const Ref<ScrapperCleanablesContainer>& patch : owner->ScContainers()) {
                if (patch->Owner().IsActive() && !patch->IsInDisconnectProcess() && !patch->IsFullyDisconnected())
                    stuck.push_back(patch);
            }
        }
        if (stuck.empty()) return false;
        _patch = bot.Random().Pick(stuck);
        _tries = 0;
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_patch); }

    Progress Step(Bot& bot) override {
        if (!_patch || _patch->IsFullyDisconnected() || !_patch->Owner().IsActive()) return Progress::Done;
        if (++_tries > 3) return Progress::GivenUp;
        test::Player& player = bot.Player();
        // Whatever else the hand holds would take the Use; the scraper itself scrapes.
        if (test::Player::HeldType() != "Scraper") bot.EmptyHand();
        // Gum under the top of a high table shows only from a step back: the top hides it from close by.
        if (!WalkInReachOf(bot, _patch->Owner())) return Progress::Going;
        if (!_patch || !LookUntilFound(bot, Ref(_patch->Owner()))) return Progress::Going;
        player.Hold(test::Verb::Use);
        player.Wait(0.4f);
        player.Release(test::Verb::Use);
        return player.WaitUntil([&] { return _patch->IsFullyDisconnected(); }, 1) ? Progress::Done : Progress::Going;
    }

private:
    Ref<ScrapperCleanablesContainer> _patch;
    int _tries = 0;
};

const RegisterPurpose<Gum> registered("gum");

}  // namespace
}  // namespace fernwick::soak
