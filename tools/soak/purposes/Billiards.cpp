#include "engine/navigation/Navigation.h"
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
            // Its middle, whether it stands in the rack or lies where it was put down, as often as not leaning on the
            // table's rail with its tip on the floor: the crosshair goes over what shows of it until the hand has it.
            const Vec3 cue = _cue->Owner().TransformPoint({-0.7f, 0, 0});
            if (!WalkNear(bot, Flat(cue), 0.8f)) return Progress::Going;
            if (!FindOnTheFloor(bot, Ref<SceneObject>(_cue->Owner()))) return Progress::GivenUp;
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
        const Ref<BilliardBall> ball = BallToStrike(player);
        if (!ball) return Progress::GivenUp;
        const Vec3 at = ball->Owner().Position();
        if (!WalkNear(bot, StrokeSpot(bot, at), 0.35f)) return Progress::Going;
        player.LookAt(at);
        player.Wait(0.3f);
        player.Press(test::Verb::Use);
        player.Wait(2);
        ++_strokes;
        return Progress::Going;
    }

private:
    /// The cue ball, or, once it has gone down a pocket, where it stays until the table is racked again, the object
    /// ball on the cloth nearest the player.
    Ref<BilliardBall> BallToStrike(const test::Player& player) const {
        const Ref<MainBilliardBall> main = FindComponent<MainBilliardBall>();
        if (main && main->Ball() && main->Ball()->IsUseableForActor()) return main->Ball();
        Ref<BilliardBall> nearest;
        for (const Ref<BilliardBall>& ball : _table->ScoreableBalls()) {
            if (!ball || !ball->IsUseableForActor()) continue;
            if (!nearest || FlatDistance(ball->Owner().Position(), player.Position()) <
                                FlatDistance(nearest->Owner().Position(), player.Position()))
                nearest = ball;
        }
        return nearest;
    }

    /// Beside the table, behind the ball on the line from the table's middle through it, or where somebody stands
    /// there, as the house's player does once he has struck from there in a game against the player, on the side of
    /// the table nearest the ball that is free. A ball out of reach from there is struck all the same, and missed.
    Vec3 StrokeSpot(Bot& bot, Vec3 ball) const {
        // The table's half width and half length, and a step more.
        constexpr float Across = 1.3f;
        constexpr float Along = 1.9f;
        const Vec3 middle = Flat(_table->Owner().Position());
        const Vec3 off = Flat(ball) - middle;
        const Vec3 away = LengthSquared(off) < 0.01f ? Vec3(0, 0, -1) : Normalized(off);
        const float reach =
            std::min(Across / std::max(std::abs(away.x), 0.01f), Along / std::max(std::abs(away.z), 0.01f));
        const Vec3 behind = middle + away * reach;
        const float x = Clamp(off.x, -Across, Across);
        const float z = Clamp(off.z, -Along, Along);
        std::array<Vec3, 4> sides{middle + Vec3(-Across, 0, z), middle + Vec3(Across, 0, z),
                                  middle + Vec3(x, 0, -Along), middle + Vec3(x, 0, Along)};
        std::ranges::sort(sides, {}, [&](Vec3 spot) { return FlatDistance(spot, ball); });
        if (NobodyStandsAt(bot, behind)) return behind;
        for (const Vec3& spot : sides) {
            const std::optional<NavPoint> ground = Navigation::Nearest(spot, {.maxDistance = 0.3f});
            if (ground && FlatDistance(ground->position, spot) < 0.15f && NobodyStandsAt(bot, spot)) return spot;
        }
        return behind;
    }

    Ref<BilliardLogic> _table;
    Ref<HandsGrabber> _grabber;
    Ref<BilliardCue> _cue;
    int _strokes = 0;
};

const RegisterPurpose<Billiards> registered("billiards");

}  // namespace
}  // namespace fernwick::soak
