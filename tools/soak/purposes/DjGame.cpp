#include "game/minigames/dj/DjBoothEvent.h"
#include "game/minigames/dj/DjNoteController.h"
#include "soak/purposes/SetPiece.h"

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

    std::optional<Vec3> Where() const override { return _start.Where(); }

    Progress Step(Bot& bot) override {
        if (const std::optional<Progress> starting = _start.Begin(bot, _event)) return *starting;
        test::Player& player = bot.Player();
        for (const double until = Time::Real() + StepSeconds;
             _event && _event->IsPlaying() && Time::Real() - _start.Began() < _playFor;) {
            if (Time::Real() >= until) return Progress::Going;
            const DjControlType asked = _track->HighlightType();
            if (asked == DjControlType::None) {
                player.Wait(0.1f);
                continue;
            }
            const bool wrong = bot.Random().Chance(0.2f);
            Work(player,
                 wrong ? Controls[size_t(bot.Random().Range(0, int(Controls.size())))].second : ControlOf(asked),
                 bot.Random().Sign());
        }
        if (_event && _event->IsPlaying()) static_cast<void>(LeaveThroughPanel(player, "Stage/Dj/Event/Panel", _event));
        _start.LookAway(bot);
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
    SetPieceStart _start{"Stage/Dj/Button", "event_dj"};
    float _playFor = 20;
};

const RegisterPurpose<DjGame> registered("dj_game");

}  // namespace
}  // namespace fernwick::soak
