#include "game/player/camera/CameraService.h"
#include "game/vip/event/VipPoleDanceBossEvent.h"
#include "game/vip/minigame/VipMinigameTarget.h"
#include "game/vip/minigame/VipTargetMinigame.h"
#include "game/vip/presentation/VipCameraRotator.h"
#include "soak/Walking.h"
#include "soak/purposes/SetPiece.h"

namespace fernwick::soak {
namespace {

/// Starts the VIP room's show at the stand by the sofa, waiting out the advertisement, and blows confetti at the stars
/// round the performer, turning the view to each with a finger on the panel. Now and then it leaves mid-show, saying
/// yes to the question; otherwise it plays until the power is gone, takes its telling-off and walks out of the room,
/// which sends the boss home.
class VipDance final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _event = FindComponent<VipPoleDanceBossEvent>();
        _game = FindComponent<VipTargetMinigame>();
        if (!_event || !_game || _event->IsPlaying()) return false;
        _leaveEarly = bot.Random().Chance(0.4f);
        _playFor = bot.Random().Range(5.0f, 25.0f);
        return true;
    }

    float Patience() const override { return 150; }

    std::optional<Vec3> Where() const override { return _start.Where(); }

    Progress Step(Bot& bot) override {
        if (!_event) return Progress::GivenUp;
        test::Player& player = bot.Player();
        switch (_stage) {
            case Stage::Start: {
                if (const std::optional<Progress> starting = _start.Begin(bot, _event)) return *starting;
                Next(Stage::Presentation);
                [[fallthrough]];
            }
            case Stage::Presentation: {
                const Progress shown = WaitAStep(player, _since, 30,
                                                 [&] { return !_event || !_event->IsPlaying() || _game->IsRunning(); });
                if (shown != Progress::Done) return shown;
                Next(Stage::Play);
                [[fallthrough]];
            }
            case Stage::Play: {
                for (const double until = Time::Real() + StepSeconds;
                     _event && _game->IsRunning() && !(_leaveEarly && Time::Real() - _since > _playFor);) {
                    if (Time::Real() >= until) return Progress::Going;
                    const Ref<VipMinigameTarget> star = AnyStar(bot);
                    if (!star) {
                        player.Wait(0.2f);
                        continue;
                    }
                    Aim(player, star->Owner().Position());
                    player.HoldFinger(test::Player::Find("Minigames/Vip/Event/Panel/Use"));
                    player.Wait(bot.Random().Range(0.4f, 1.2f));
                    player.LiftFinger();
                }
                if (!_event) return Progress::GivenUp;
                if (_event->IsPresentationActive() && _game->IsRunning()) {
                    static_cast<void>(LeaveThroughPanel(player, "Minigames/Vip/Event/Panel", _event));
                    player.Wait(0.7f);
                    return _event && !_event->IsPlaying() ? Progress::Done : Progress::GivenUp;
                }
                Next(Stage::TellingOff);
                [[fallthrough]];
            }
            case Stage::TellingOff: {
                // The boss comes in to tell the player off; then the bot walks out.
                const Progress told =
                    WaitAStep(player, _since, 20, [&] { return !_event || !_event->IsPresentationActive(); });
                if (told != Progress::Done) return told;
                player.Wait(2);
                if (!_event || !_event->IsPlaying()) return Progress::Done;
                Next(Stage::Leave);
                return Progress::Going;
            }
            case Stage::Leave:
                // The boss goes back to his post once the player is out of the room.
                if (!WalkNear(bot, {8.6f, 0, 2.6f}, 0.6f)) return Progress::Going;
                if (!player.WaitUntil([&] { return !_event || !_event->IsPlaying(); }, 5)) return Progress::GivenUp;
                return Progress::Done;
        }
        return Progress::GivenUp;
    }

private:
    enum class Stage { Start, Presentation, Play, TellingOff, Leave };

    void Next(Stage stage) {
        _stage = stage;
        _since = Time::Real();
    }

    Ref<VipMinigameTarget> AnyStar(Bot& bot) const {
        std::vector<Ref<VipMinigameTarget>> shown;
        for (const Ref<VipMinigameTarget>& star : _game->Targets()) {
            if (star && star->IsActive()) shown.push_back(star);
        }
        return shown.empty() ? nullptr : shown[size_t(bot.Random().Range(0, int(shown.size())))];
    }

    /// Drags a finger over the panel until the middle of the view is on `point`.
    static void Aim(test::Player& player, Vec3 point) {
        const SceneObject& camera = test::Player::Find("Minigames/Vip/Camera");
        const Vec3 to = Normalized(point - camera.Position());
        const Vec3 now = ToEuler(camera.LocalRotation());
        float turn = std::atan2(to.x, to.z) * RadToDeg - VipCameraRotator::NormalizeAngle(now.y);
        turn -= 360 * std::floor((turn + 180) / 360);
        const float tilt = -std::asin(to.y) * RadToDeg - VipCameraRotator::NormalizeAngle(now.x);
        player.HoldFinger(test::Player::Find("Minigames/Vip/Event/Panel/Card"));
        player.DragFinger({turn / 0.12f, -tilt / 0.12f}, 0.25f);
        player.LiftFinger();
    }

    Ref<VipPoleDanceBossEvent> _event;
    Ref<VipTargetMinigame> _game;
    SetPieceStart _start{"Minigames/Vip/Button", "event_vip_dance"};
    Stage _stage = Stage::Start;
    /// When the stage began.
    double _since = 0;
    bool _leaveEarly = false;
    float _playFor = 10;
};

const RegisterPurpose<VipDance> registered("vip_dance");

}  // namespace
}  // namespace fernwick::soak
