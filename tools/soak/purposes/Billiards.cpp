#include "game/grab/hand/HandsGrabber.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/balls/MainBilliardBall.h"
#include "game/minigames/billiards/cue/BilliardCue.h"
#include "game/minigames/billiards/table/BilliardLogic.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Takes a cue from the games room's rack, strokes the cue ball from behind it a few times and lays the cue down.
class Billiards final : public Purpose {
public:
    bool Choose(Bot&) override {
        _table = FindComponent<BilliardLogic>();
        _grabber = FindComponent<HandsGrabber>();
        if (!_table || !_grabber || _table->IsEventLocked()) return false;
        for (const Ref<BilliardCue>& cue : _table->Cues()) {
            if (cue && cue->Owner().IsActive() && !cue->IsGrabbing()) _cue = cue;
        }
        return bool(_cue);
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_cue); }

    Progress Step(Bot& bot) override {
        if (!_cue || !_table || _table->IsEventLocked()) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (!_cue->IsGrabbing()) {
            if (_strokes > 0) return Progress::GivenUp;
            // Its middle, whether it stands in the rack or lies where it was put down.
            const Vec3 cue = _cue->Owner().TransformPoint({-0.7f, 0, 0});
            if (!WalkNear(bot, Flat(cue), 0.8f)) return Progress::Going;
            player.LookAt(cue);
            player.Wait(0.2f);
            player.Press(test::Verb::Grab);
            return player.WaitUntil([&] { return _cue && _cue->IsGrabbing(); }, 1.5f) ? Progress::Going
                                                                                      : Progress::GivenUp;
        }
        if (_strokes >= 3) {
            player.LookAt(player.EyePosition() + Vec3(0.01f, -2, 0.5f));
            player.Wait(0.3f);
            player.Press(test::Verb::Grab);
            return player.WaitUntil([&] { return !_cue || !_cue->IsGrabbing(); }, 1) ? Progress::Done
                                                                                     : Progress::GivenUp;
        }
        const Ref<MainBilliardBall> main = FindComponent<MainBilliardBall>();
        if (!main || !main->Ball() || !main->Ball()->IsInPlayArea()) return Progress::GivenUp;
        // Beside the table, behind the cue ball on the line from the table's middle through it. A ball out of reach
        // from there is struck at all the same, and missed.
        const Vec3 ball = main->Ball()->Owner().Position();
        const Vec3 middle = Flat(_table->Owner().Position());
        Vec3 away = Flat(ball) - middle;
        away = LengthSquared(away) < 0.01f ? Vec3(0, 0, -1) : Normalized(away);
        const float reach =
            std::min(1.3f / std::max(std::abs(away.x), 0.01f), 1.9f / std::max(std::abs(away.z), 0.01f));
        if (!WalkNear(bot, middle + away * reach, 0.35f)) return Progress::Going;
        player.LookAt(ball);
        player.Wait(0.3f);
        player.Press(test::Verb::Use);
        player.Wait(2);
        ++_strokes;
        return Progress::Going;
    }

private:
    Ref<BilliardLogic> _table;
    Ref<HandsGrabber> _grabber;
    Ref<BilliardCue> _cue;
    int _strokes = 0;
};

const RegisterPurpose<Billiards> registered("billiards");

}  // namespace
}  // namespace fernwick::soak
