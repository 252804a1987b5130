#include "game/messes/scraper/ScrapperCleanblesManager.h"
#include "soak/Bot.h"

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
        return true;
    }

    Progress Step(Bot& bot) override {
        if (!_patch || _patch->IsFullyDisconnected() || !_patch->Owner().IsActive()) return Progress::Done;
        test::Player& player = bot.Player();
        const Vec3 at = _patch->Owner().Position();
        // It faces out of its surface; the bot stands off it that way, on the floor.
        const Vec3 out = _patch->Owner().Up();
        if (!bot.WalkNear({at.x + out.x * 0.75f, 0, at.z + out.z * 0.75f}, 0.4f)) return Progress::Going;
        player.LookAt(at);
        player.Wait(0.3f);
        player.Hold(test::Verb::Use);
        player.Wait(0.4f);
        player.Release(test::Verb::Use);
        return player.WaitUntil([&] { return _patch->IsFullyDisconnected(); }, 1) ? Progress::Done : Progress::GivenUp;
    }

private:
    Ref<ScrapperCleanablesContainer> _patch;
};

const RegisterPurpose<Gum> registered("gum");

}  // namespace
}  // namespace fernwick::soak
