#include "game/grab/pickups/Pickup.h"
#include "game/messes/scraper/Gum.h"
#include "game/messes/scraper/ScrapperCleanable.h"
#include "game/messes/scraper/ScrapperCleanblesManager.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Walks up to a patch of gum that is stuck on, takes one of its pieces by hand and steps back, stretching it out,
/// until it slips from the hand and springs back.
class StretchGum final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        const Ref<ScrapperCleanblesManager> manager = FindComponent<ScrapperCleanblesManager>();
        if (!manager || !manager->GumCleanablesLogic()) return false;
        std::vector<std::pair<Ref<ScrapperCleanable>, Ref<ScrapperCleanablesContainer>>> pieces;
        for (const Ref<ScrapperCleanablesContainer>& patch : manager->GumCleanablesLogic()->ScContainers()) {
            if (!patch->Owner().IsActive() || patch->IsInDisconnectProcess() || patch->IsFullyDisconnected()) continue;
            for (const Ref<ScrapperCleanable>& part : patch->Parts()) {
                if (part->IsConnected() && part->GetComponent<Gum>()) pieces.emplace_back(part, patch);
            }
        }
        if (pieces.empty()) return false;
        std::tie(_piece, _patch) = bot.Random().Pick(pieces);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_piece); }

    Progress Step(Bot& bot) override {
        if (!_piece || !_patch || !_piece->IsConnected() || !_piece->Owner().IsActive()) return Progress::GivenUp;
        test::Player& player = bot.Player();
        // Held by a Ref: a knockout that opens the club again while the bot waits takes the gum with the old one.
        const Ref<Pickup> pickup = _piece->GetComponent<Pickup>();
        if (!pickup->CheckIsGrabbed()) {
            if (_pulled) return Progress::Done;
            if (++_reaches > 3) return Progress::GivenUp;
            bot.EmptyHand();
            const Vec3 at = _piece->StuckPosition();
            const Vec3 out = _patch->Owner().Up();
            if (!WalkNear(bot, {at.x + out.x * 0.75f, 0, at.z + out.z * 0.75f}, 0.4f)) return Progress::Going;
            player.LookAt(at);
            player.Wait(0.3f);
            player.Press(test::Verb::Grab);
            return player.WaitUntil([&] { return pickup->CheckIsGrabbed(); }, 1.5f) ? Progress::Going
                                                                                    : Progress::GivenUp;
        }
        // Backs away from where it sticks, looking at it.
        const Vec3 stuck = _piece->StuckPosition();
        player.Wait(0.5f);
        for (int step = 0; step < 75 && pickup->CheckIsGrabbed(); ++step) {
            player.LookAt(stuck);
            player.Steer({0, -1});
            player.Wait(1.0f / 30);
        }
        player.Steer({0, 0});
        _pulled = true;
        if (pickup->CheckIsGrabbed()) bot.EmptyHand();
        player.Wait(0.3f);
        return _piece->IsConnected() ? Progress::Done : Progress::GivenUp;
    }

private:
    Ref<ScrapperCleanable> _piece;
    Ref<ScrapperCleanablesContainer> _patch;
    int _reaches = 0;
    bool _pulled = false;
};

const RegisterPurpose<StretchGum> registered("stretch_gum");

}  // namespace
}  // namespace fernwick::soak
