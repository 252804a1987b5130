/*
 * Walks the bot to a fixed spot before the stage and succeeds once the drummer reports that he is
 * drumming. Choose keeps the drummer for the later steps, while the desk only has to exist and is
 * not kept.
 */
#include "game/club/dj/DJDesk.h"
#include "game/guests/staff/IdleDrummerState.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Stands before the stage and watches the drummer until he beats along to a song.
class Band final : public Purpose {
public:
    bool Choose(Bot&) override {
        _drummer = FindComponent<IdleDrummerState>();
        return bool(_drummer) && bool(FindComponent<DJDesk>());
    }

    std::optional<Vec3> Where() const override { return BeforeTheStage; }

    Progress Step(Bot& bot) override {
        if (!_drummer) return Progress::GivenUp;
        bot.EmptyHand();
        if (!WalkNear(bot, BeforeTheStage, 0.6f)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(_drummer->Owner().Position() + Vec3(0, 1, 0));
        // A wait of 4 that runs out is no failure: the next step checks the drummer and the spot
        // again.
        return player.WaitUntil([&] { return _drummer->IsDrumming(); }, 4) ? Progress::Done : Progress::Going;
    }

private:
    static constexpr Vec3 BeforeTheStage{-1.3f, 0, 3.6f};

    Ref<IdleDrummerState> _drummer;
};

const RegisterPurpose<Band> registered("band");

}  // namespace
}  // namespace fernwick::soak
