#include "game/messes/posters/PostersLogic.h"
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
        player.Press(test::Verb::Grab);
        return player.WaitUntil([&] { return !_poster || _poster->IsGrabbed(); }, 1.5f) ? Progress::Going
                                                                                        : Progress::GivenUp;
    }

private:
    Ref<Poster> _poster;
};

const RegisterPurpose<Posters> registered("posters");

}  // namespace
}  // namespace fernwick::soak
