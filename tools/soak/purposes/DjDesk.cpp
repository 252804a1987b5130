#include "game/club/dj/DJDesk.h"

#include "engine/ui/Text.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Steps up to where the hand reaches the DJ desk's mixer, behind the desk or before it from the hall, and works its
/// buttons: the next song, a pause and on again, as the screen shows.
class DjDesk final : public Purpose {
public:
    bool Choose(Bot&) override {
        _desk = FindComponent<DJDesk>();
        return bool(_desk);
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_desk); }

    Progress Step(Bot& bot) override {
        if (!_desk) return Progress::GivenUp;
        bot.EmptyHand();
        // The one spot behind the desk is narrow, and somebody may stand on it: any spot within reach will do.
        const Ref<SceneObject> next = _desk->Owner().Find("Mixer/Next");
        if (!next) return Progress::GivenUp;
        if (!WalkInReachOf(bot, *next)) return Progress::Going;

        _bot = &bot;
        const std::string song = SongName();
        if (!Press("Next") || SongName() == song) return Progress::Going;
        if (!Press("Stop") || _desk->IsPlaying()) return Progress::Going;
        if (!Press("Play") || !_desk->IsPlaying()) return Progress::Going;
        return Progress::Done;
    }

private:
    bool Press(std::string_view button) {
        const Ref<SceneObject> control = _desk->Owner().Find(fmt::format("Mixer/{}", button));
        if (!control) return false;
        test::Player& player = _bot->Player();
        player.LookAt(*control);
        player.Wait(0.2f);
        player.Press(test::Verb::Grab);
        player.Wait(0.3f);
        return true;
    }

    std::string SongName() const {
        const Ref<SceneObject> name = _desk->Owner().Find("Screen/Canvas/Name/Text");
        return name ? name->GetComponent<Text>()->GetText() : "";
    }

    Ref<DJDesk> _desk;
    Bot* _bot = nullptr;
};

const RegisterPurpose<DjDesk> registered("dj_desk");

}  // namespace
}  // namespace fernwick::soak
