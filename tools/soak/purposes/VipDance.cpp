#include "game/player/camera/CameraService.h"
#include "game/publisher/Orsway.h"
#include "game/vip/event/VipPoleDanceBossEvent.h"
#include "game/vip/minigame/VipMinigameTarget.h"
#include "game/vip/minigame/VipTargetMinigame.h"
#include "game/vip/presentation/VipCameraRotator.h"
#include "soak/Bot.h"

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
        _leaving = false;
        _playFor = bot.Random().Range(5.0f, 25.0f);
        return true;
    }

    float Patience() const override { return 150; }

    Progress Step(Bot& bot) override {
        if (!_event) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (_leaving) {
            // The boss goes back to his post once the player is out of the room.
            if (!bot.WalkNear({8.6f, 0, 2.6f}, 0.6f)) return Progress::Going;
            if (!player.WaitUntil([&] { return !_event || !_event->IsPlaying(); }, 5)) return Progress::GivenUp;
            return Progress::Done;
        }
        if (_event->IsPlaying()) return Progress::GivenUp;
        const SceneObject& button = test::Player::Find("Minigames/Vip/Button");
        const Vec3 front = button.Position() + button.Forward() * 0.9f;
        if (!bot.WalkNear({front.x, 0, front.z}, 0.4f)) return Progress::Going;
        if (!player.WaitUntil([] { return Orsway::RewardedAvailable("event_vip_dance"); }, 15))
            return Progress::GivenUp;
        player.LookAt(test::Player::Find("Minigames/Vip/Button/Plate"));
        if (!player.WaitUntil([&] { return _event && _event->IsPlaying(); }, 20)) return Progress::GivenUp;
        if (!player.WaitUntil([&] { return !_event || !_event->IsPlaying() || _game->IsRunning(); }, 30))
            return Progress::GivenUp;

        // Played in one go, so that nothing else is begun while the show has the view.
        for (float played = 0; _event && _game->IsRunning() && !(_leaveEarly && played > _playFor);) {
            const Ref<VipMinigameTarget> star = AnyStar(bot);
            if (!star) {
                player.Wait(0.2f);
                played += 0.2f;
                continue;
            }
            Aim(player, star->Owner().Position());
            player.HoldFinger(test::Player::Find("Minigames/Vip/Event/Panel/Use"));
            player.Wait(bot.Random().Range(0.4f, 1.2f));
            player.LiftFinger();
            played += 1.5f;
        }
        if (!_event) return Progress::GivenUp;
        if (_event->IsPresentationActive() && _game->IsRunning()) {
            player.Tap("Minigames/Vip/Event/Panel/Exit");
            player.Wait(0.3f);
            player.Tap("ExitWarning/Card/Yes");
            player.Wait(1.0f);
        } else {
            // The boss comes in to tell the player off; then the bot walks out.
            if (!player.WaitUntil([&] { return !_event || !_event->IsPresentationActive(); }, 20))
                return Progress::GivenUp;
            player.Wait(2);
            if (_event && _event->IsPlaying()) {
                _leaving = true;
                return Progress::Going;
            }
        }
        return _event && !_event->IsPlaying() ? Progress::Done : Progress::GivenUp;
    }

private:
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
    bool _leaveEarly = false;
    bool _leaving = false;
    float _playFor = 10;
};

const RegisterPurpose<VipDance> registered("vip_dance");

}  // namespace
}  // namespace fernwick::soak
