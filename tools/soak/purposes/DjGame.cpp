#include "game/club/dj/DJDesk.h"
#include "game/minigames/dj/DjBoothEvent.h"
#include "game/minigames/dj/DjNoteController.h"
#include "soak/purposes/SetPiece.h"

namespace fernwick::soak {
namespace {

/// Starts the DJ booth game at its button, waiting out the advertisement, and works whichever control is asked for,
/// now and then the wrong one, for half a minute or so; then it leaves, saying yes to the question. While nothing is
/// asked it now and then tries the desk's PLAY, STOP and NEXT, which the game never asks for, and it puts the music on
/// again before it leaves if it had stopped it.
class DjGame final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _event = FindComponent<DjBoothEvent>();
        _track = FindComponent<DjNoteController>();
        _desk = FindComponent<DJDesk>();
        if (!_event || !_track || !_desk || _event->IsPlaying()) return false;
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
                // The view blends to the booth's for a moment after the game begins, and a tap meanwhile misses.
                if (Time::Real() - _start.Began() > SettledSeconds && bot.Random().Chance(0.03f)) {
                    TryAButton(bot, _desk->IsPlaying() ? bot.Random().Pick(Buttons) : "Play");
                } else {
                    player.Wait(0.1f);
                }
                continue;
            }
            const bool wrong = bot.Random().Chance(0.2f);
            Work(player,
                 wrong ? Controls[size_t(bot.Random().Range(0, int(Controls.size())))].second : ControlOf(asked),
                 bot.Random().Sign());
        }
        if (_event && _event->IsPlaying()) {
            if (_desk && !_desk->IsPlaying() && Time::Real() - _start.Began() > SettledSeconds) TryAButton(bot, "Play");
            static_cast<void>(LeaveThroughPanel(player, "Stage/Dj/Event/Panel", _event));
        }
        _start.LookAway(bot);
        return _event && !_event->IsPlaying() ? Progress::Done : Progress::GivenUp;
    }

private:
    static constexpr float SettledSeconds = 1.5f;
    static constexpr std::array<const char*, 3> Buttons{"Play", "Stop", "Next"};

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

    /// Taps one of the desk's buttons and counts it if the desk did as it says: the next song, the music paused or on.
    void TryAButton(Bot& bot, std::string_view button) {
        const int song = _desk->SongIndex();
        bot.Player().Tap(fmt::format("Stage/DjDesk/Mixer/{}", button));
        bot.Player().Wait(0.3f);
        if (!_desk) return;
        const bool answered = button == "Next" ? _desk->SongIndex() != song : _desk->IsPlaying() == (button == "Play");
        if (answered) ++bot.Counts().djButtons;
    }

    Ref<DjBoothEvent> _event;
    Ref<DjNoteController> _track;
    Ref<DJDesk> _desk;
    SetPieceStart _start{"Stage/Dj/Button", "event_dj"};
    float _playFor = 20;
};

const RegisterPurpose<DjGame> registered("dj_game");

}  // namespace
}  // namespace fernwick::soak
