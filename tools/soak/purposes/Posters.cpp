#include "game/grab/pickups/Pickup.h"
#include "game/messes/posters/PostersLogic.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Tears down a poster that is up and lets it fall where the bot stands, looking at the floor.
class Posters final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        const Ref<PostersLogic> logic = FindComponent<PostersLogic>();
        if (!logic) return false;
        std::vector<Ref<Poster>> posters = logic->GetAllActiveConnectedPosters();
        std::erase_if(posters, [](const Ref<Poster>& poster) { return !poster->Owner().IsActive(); });
        if (posters.empty()) return false;
        _poster = bot.Random().Pick(posters);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_poster); }

    Progress Step(Bot& bot) override {
        if (!_poster || !_poster->Owner().IsActive()) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (_poster->IsGrabbed()) {
            player.LookAt(player.EyePosition() + Vec3(0.01f, -2, 0.5f));
            player.Wait(0.3f);
            player.Press(test::Verb::Grab);
            return player.WaitUntil([&] { return !_poster || !_poster->IsGrabbed(); }, 1) ? Progress::Done
                                                                                          : Progress::GivenUp;
        }
        if (!_poster->IsConnected()) return Progress::GivenUp;
        const Vec3 front = _poster->Owner().Position() + _poster->Owner().Forward() * 0.9f;
        if (!WalkNear(bot, {front.x, 0, front.z}, 0.5f)) return Progress::Going;
        player.LookAt(_poster->Owner().Position());
        player.Wait(0.2f);
        LookPastWhatIsInTheWay(player);
        player.Press(test::Verb::Grab);
        if (player.WaitUntil([&] { return !_poster || _poster->IsGrabbed(); }, 1.5f)) return Progress::Going;
        if (!OfTheClub<IHeldItemProvider>().IsHoldingAnything()) return Progress::GivenUp;
        // The hand took up what lay before the poster, as a knocked-out guest draped below it: a player puts it
        // aside, behind him, and looks again.
        constexpr int MostPutAside = 2;
        if (++_putAside > MostPutAside) {
            bot.EmptyHand();
            return Progress::GivenUp;
        }
        player.LookAt(WithY(front + _poster->Owner().Forward() * 2.0f, 0.3f));
        player.Wait(0.2f);
        bot.EmptyHand();
        player.Wait(0.5f);
        return Progress::Going;
    }

private:
    /// When the middle of the poster is hidden behind something else, the strip that shows, top first.
    void LookPastWhatIsInTheWay(test::Player& player) const {
        const ItemFinderService& finder = OfTheClub<ItemFinderService>();
        const auto showsAStrip = [&] {
            const Ref<SceneObject> seen = finder.LookAtObject();
            return seen && std::ranges::any_of(_poster->Pickups(), [&](const Ref<Pickup>& strip) {
                       return strip && seen->IsChildOf(strip->Owner());
                   });
        };
        if (showsAStrip()) return;
        for (const Ref<Pickup>& strip : _poster->Pickups()) {
            if (!strip) continue;
            player.LookAt(strip->Owner());
            player.Wait(0.1f);
            if (showsAStrip()) return;
        }
    }

    Ref<Poster> _poster;
    int _putAside = 0;
};

const RegisterPurpose<Posters> registered("posters");

}  // namespace
}  // namespace fernwick::soak
