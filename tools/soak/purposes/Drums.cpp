#include "game/minigames/drums/DrumNoteView.h"
#include "game/minigames/drums/DrumRhythmController.h"
#include "game/minigames/drums/DrumsEvent.h"
#include "game/publisher/Orsway.h"
#include "soak/Bot.h"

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

    Progress Step(Bot& bot) override {
        if (!_event || _event->IsPlaying()) return Progress::GivenUp;
        test::Player& player = bot.Player();
        const SceneObject& button = test::Player::Find("Stage/Drums/Button");
        const Vec3 front = button.Position() + button.Forward() * 0.9f;
        if (!bot.WalkNear(front, 0.4f)) return Progress::Going;
        if (!player.WaitUntil([] { return Orsway::RewardedAvailable("event_drums"); }, 15)) return Progress::GivenUp;
        player.LookAt(test::Player::Find("Stage/Drums/Button/Plate"));
        if (!player.WaitUntil([&] { return _event && _event->IsPlaying(); }, 20)) return Progress::GivenUp;
        // Played through in one go, so that nothing else is begun while the game has the view.
        for (float played = 0; _event && _event->IsPlaying(); played += 0.05f) {
            if (played > _leaveAfter) {
                player.Tap("Stage/Drums/Event/Panel/Exit");
                player.Wait(0.3f);
                player.Tap("ExitWarning/Card/Yes");
                player.Wait(0.3f);
                return _event && !_event->IsPlaying() ? Progress::Done : Progress::GivenUp;
            }
            const Ref<DrumNoteView> note = Arriving(bot.Random().Range(0.05f, 0.5f));
            if (note && note->LaneIndex() != _deafLane) {
                player.Tap(fmt::format("Stage/Drums/Kit/{}", Pads[size_t(note->LaneIndex())]));
            } else if (bot.Random().Chance(0.02f)) {
                player.Tap(fmt::format("Stage/Drums/Kit/{}", bot.Random().Pick(Pads)));
            } else {
                player.Wait(0.05f);
            }
        }
        // The view comes back to the button; the bot looks away before it starts the game again.
        player.Wait(1.5f);
        player.LookAt(button.Position() + Vec3(0, 1.5f, 0) - button.Forward() * 3.0f);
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
    float _leaveAfter = 60;
    int _deafLane = -1;
};

const RegisterPurpose<Drums> registered("drums");

}  // namespace
}  // namespace fernwick::soak
