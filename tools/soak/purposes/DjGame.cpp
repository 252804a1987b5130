#include "game/minigames/dj/DjBoothEvent.h"
#include "game/minigames/dj/DjNoteController.h"
#include "game/publisher/Orsway.h"
#include "soak/Bot.h"

namespace fernwick::soak {
namespace {

/// Starts the DJ booth game at its button, waiting out the advertisement, and works whichever control is asked for,
/// now and then the wrong one, for half a minute or so; then it leaves, saying yes to the question.
class DjGame final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _event = FindComponent<DjBoothEvent>();
        _track = FindComponent<DjNoteController>();
        if (!_event || !_track || _event->IsPlaying()) return false;
        _playFor = bot.Random().Range(8.0f, 35.0f);
        return true;
    }

    float Patience() const override { return 120; }

    Progress Step(Bot& bot) override {
        if (!_event || _event->IsPlaying()) return Progress::GivenUp;
        test::Player& player = bot.Player();
        const SceneObject& button = test::Player::Find("Stage/Dj/Button");
        const Vec3 front = button.Position() + button.Forward() * 0.9f;
        if (!bot.WalkNear({front.x, 0, front.z}, 0.4f)) return Progress::Going;
        if (!player.WaitUntil([] { return Orsway::RewardedAvailable("event_dj"); }, 15)) return Progress::GivenUp;
        player.LookAt(test::Player::Find("Stage/Dj/Button/Plate"));
        if (!player.WaitUntil([&] { return _event && _event->IsPlaying(); }, 20)) return Progress::GivenUp;
        // Played through in one go, so that nothing else is begun while the game has the view.
        for (float played = 0; _event && _event->IsPlaying() && played < _playFor; played += 0.1f) {
            const DjControlType asked = _track->HighlightType();
            if (asked == DjControlType::None) {
                player.Wait(0.1f);
                continue;
            }
            const bool wrong = bot.Random().Chance(0.2f);
            Work(player,
                 wrong ? Controls[size_t(bot.Random().Range(0, int(Controls.size())))].second : ControlOf(asked),
                 bot.Random().Sign());
            played += 0.2f;
        }
        player.Tap("Stage/Dj/Event/Panel/Exit");
        player.Wait(0.3f);
        player.Tap("ExitWarning/Card/Yes");
        player.Wait(1.5f);
        // The view comes back to the button; the bot looks away before it starts the game again.
        player.LookAt(button.Position() + Vec3(0, 1.5f, 0) - button.Forward() * 3.0f);
        return _event && !_event->IsPlaying() ? Progress::Done : Progress::GivenUp;
    }

private:
    static constexpr std::array<std::pair<DjControlType, const char*>, 5> Controls{{
        {DjControlType::Pitch, "Mixer/Pitch"},
        {DjControlType::Speed, "Mixer/Speed"},
        {DjControlType::Volume, "Mixer/Volume"},
        {DjControlType::ScratchLeft, "LeftDeck/Platter"},
        {DjControlType::ScratchRight, "RightDeck/Platter"},
    }};

    static const char* ControlOf(DjControlType type) {
        for (const auto& [control, name] : Controls) {
            if (control == type) return name;
        }
        return Controls[0].second;
    }

    /// A short drag over the control, one way or the other.
    static void Work(test::Player& player, const char* control, float direction) {
        player.HoldFinger(test::Player::Find(fmt::format("Stage/DjDesk/{}", control)));
        for (int step = 0; step < 6; ++step) player.MoveFinger({10 * direction, 0});
        player.LiftFinger();
    }

    Ref<DjBoothEvent> _event;
    Ref<DjNoteController> _track;
    float _playFor = 20;
};

const RegisterPurpose<DjGame> registered("dj_game");

}  // namespace
}  // namespace fernwick::soak
