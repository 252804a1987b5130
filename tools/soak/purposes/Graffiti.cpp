/*
 * Picks a tag that still needs covering and works on it over at most three steps. Each step makes
 * sure of the roller and the place before it rolls, so one cut short is simply repeated from the
 * top.
 */
#include "play/support/Graffiti.h"

#include "game/messes/graffiti/GraffityLogic.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Walks up to a tag on show, brings the roller with Use on it and rolls it over until it is covered.
class Graffiti final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        const Ref<GraffityLogic> logic = FindComponent<GraffityLogic>();
        if (!logic) return false;
        std::vector<Ref<Graffity>> shown;
        for (const Ref<Graffity>& tag : logic->Graffities()) {
            if (OnShow(tag)) shown.push_back(tag);
        }
        if (shown.empty()) return false;
        const Vec3 player = bot.Player().Position();
        _tag = bot.NearestOfAFew(
            shown, [&](const Ref<Graffity>& tag) { return FlatDistance(tag->Owner().Position(), player); });
        _tries = 0;
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_tag); }

    Progress Step(Bot& bot) override {
        // Comes before OnShow, which is false for a covered tag too and would turn success into
        // GivenUp.
        if (_tag && _tag->FullyPainted()) return Progress::Done;
        // The fourth step on the same tag gives up; Choose sets the count back to zero.
        if (!OnShow(_tag) || ++_tries > 3) return Progress::GivenUp;
        test::Player& player = bot.Player();
        // Whatever else the hand holds would take the Use; the roller itself paints.
        if (test::Player::HeldType() != "PaintRoller") bot.EmptyHand();
        if (!WalkNear(bot, test::StrideBefore(*_tag), 0.3f)) return Progress::Going;
        // Skipped when an earlier step already brought the roller, which then stays in the hand.
        if (test::Player::HeldType() != "PaintRoller") {
            if (!LookUntilFound(bot, Ref(_tag->Owner()))) return Progress::Going;
            player.Press(test::Verb::Use);
            if (!player.WaitUntil([] { return test::Player::HeldType() == "PaintRoller"; }, 1.5f))
                return Progress::Going;
        }
        test::RollOver(player, *_tag);
        // A tag only partly covered gets another pass on the next step, while tries remain.
        return _tag && _tag->FullyPainted() ? Progress::Done : Progress::Going;
    }

private:
    static bool OnShow(const Ref<Graffity>& tag) {
        // The null test must stay first, as the rest dereference the tag.
        return tag && tag->Owner().IsActive() && tag->IsInitialized() && !tag->FullyPainted();
    }

    Ref<Graffity> _tag;
    int _tries = 0;
};

const RegisterPurpose<Graffiti> registered("graffiti");

}  // namespace
}  // namespace fernwick::soak
