#include "game/minigames/drums/DrumNoteView.h"
#include "game/minigames/drums/DrumRhythmController.h"
#include "game/minigames/drums/DrumsEvent.h"
#include "soak/purposes/SetPiece.h"

namespace fernwick::soak {
namespace {

constexpr std::array Pads{"Kick", "Snare", "TomLeft", "TomRight", "Crash"};

/// Starts the drums game at its button by the stage, waiting out the advertisement, and strikes the pads as the notes
/// come, well or badly, now and then one that has no note. Half the time it leaves after a few seconds, saying yes to
/// the question; otherwise it lets one lane's notes go by until the game is lost, or leaves after a minute.
class Drums final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _event = FindComponent<DrumsEvent>();
        _game = FindComponent<DrumRhythmController>();
        if (!_event || !_game || _event->IsPlaying()) return false;
        const bool early = bot.Random().Range(0, 2) == 0;
        _leaveAfter = early ? bot.Random().Range(4.0f, 12.0f) : 60.0f;
        _deafLane = early ? -1 : bot.Random().Range(0, int(Pads.size()));
        return true;
    }

    float Patience() const override { return 150; }

    std::optional<Vec3> Where() const override { return _start.Where(); }

    Progress Step(Bot& bot) override {
        if (const std::optional<Progress> starting = _start.Begin(bot, _event)) return *starting;
        test::Player& player = bot.Player();
        for (const double until = Time::Real() + StepSeconds; _event && _event->IsPlaying();) {
            if (Time::Real() - _start.Began() > _leaveAfter) {
                static_cast<void>(LeaveThroughPanel(player, "Stage/Drums/Event/Panel", _event));
                break;
            }
            if (Time::Real() >= until) return Progress::Going;
            const Ref<DrumNoteView> note = Arriving(bot.Random().Range(0.05f, 0.5f));
            if (note && note->LaneIndex() != _deafLane) {
                player.Tap(fmt::format("Stage/Drums/Kit/{}", Pads[size_t(note->LaneIndex())]));
            } else if (bot.Random().Chance(0.02f)) {
                player.Tap(fmt::format("Stage/Drums/Kit/{}", bot.Random().Pick(Pads)));
            } else {
                player.Wait(0.05f);
            }
        }
        _start.LookAway(bot);
        return _event && !_event->IsPlaying() ? Progress::Done : Progress::GivenUp;
    }

private:
    Ref<DrumNoteView> Arriving(float reach) const {
        for (SceneObject* child : test::Player::Find("Stage/Drums/Notes").Children()) {
            const Ref<DrumNoteView> note = child->GetComponent<DrumNoteView>();
            if (note && note->Active() && !note->Judged() &&
                Distance(note->Position(), _game->HitPosition(note->LaneIndex())) <= reach)
                return note;
        }
        return nullptr;
    }

    Ref<DrumsEvent> _event;
    Ref<DrumRhythmController> _game;
    SetPieceStart _start{"Stage/Drums/Button", "event_drums"};
    float _leaveAfter = 60;
    int _deafLane = -1;
};

const RegisterPurpose<Drums> registered("drums");

}  // namespace
}  // namespace fernwick::soak
