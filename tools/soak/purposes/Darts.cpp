/*
 * CanThrow on the chosen dart steers the errand: while it is false the dart has still to be
 * fetched, and once it is true the player goes to the line and throws. Fetching and throwing fall
 * in separate calls of Step.
 */
#include "game/minigames/darts/DartsLogic.h"
#include "game/minigames/darts/Drotic.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Takes a dart that nobody holds, steps up to the throw line and throws it at the board with a full charge.
class Darts final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _board = FindComponent<DartsLogic>();
        if (!_board) return false;
        std::vector<Ref<Drotic>> darts = FindComponents<Drotic>();
        // A dart that can already be thrown is in somebody's hand, so it is dropped from the
        // choice along with inactive ones.
        std::erase_if(darts, [](const Ref<Drotic>& dart) { return !dart->Owner().IsActive() || dart->CanThrow(); });
        if (darts.empty()) return false;
        _dart = bot.Random().Pick(darts);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_dart); }

    Progress Step(Bot& bot) override {
        if (!_dart || !_board) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (!_dart->CanThrow()) {
            if (_thrown) return Progress::Done;
            bot.EmptyHand();
            const Vec3 at = _dart->Owner().Position();
            if (!WalkNear(bot, {at.x, 0, at.z}, 1.1f)) return Progress::Going;
            player.LookAt(_dart->Owner());
            player.Wait(0.3f);
            player.Press(test::Verb::Grab);
            return player.WaitUntil([&] { return _dart && _dart->CanThrow(); }, 1.5f) ? Progress::Going
                                                                                      : Progress::GivenUp;
        }
        const Ref<SceneObject> center = _board->Center();
        // The line lies 2.35 behind the board's centre along its forward axis: a centre at z 5
        // facing +z puts it at z 2.65. Height is zeroed for the walk.
        const Vec3 line = center->Position() + center->Forward() * -2.35f;
        if (!WalkNear(bot, {line.x, 0, line.z}, 0.4f)) return Progress::Going;
        player.LookAt(center->Position());
        player.Wait(0.2f);
        player.Hold(test::Verb::Hit);
        player.Wait(1);
        player.Release(test::Verb::Hit);
        _thrown = true;
        player.Wait(1);
        // The throw itself completes the errand; where the dart lands is not checked.
        return Progress::Done;
    }

private:
    Ref<DartsLogic> _board;
    Ref<Drotic> _dart;
    bool _thrown = false;
};

const RegisterPurpose<Darts> registered("darts");

}  // namespace
}  // namespace fernwick::soak
