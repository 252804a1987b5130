#include "soak/purposes/SetPiece.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/publisher/Orsway.h"
#include "soak/Walking.h"

namespace fernwick::soak {

Progress WaitAStep(test::Player& player, double since, float seconds, const std::function<bool()>& condition) {
    const double left = since + seconds - Time::Real();
    if (player.WaitUntil(condition, float(Clamp(left, 0.0, double(StepSeconds))))) return Progress::Done;
    return Time::Real() - since >= seconds ? Progress::GivenUp : Progress::Going;
}

std::optional<Progress> SetPieceStart::Begin(Bot& bot, const Ref<ScriptedEvent>& event) {
    if (_stage == Stage::Playing) return {};
    if (!event) return Progress::GivenUp;
    const Progress start = Step(bot, event);
    if (start != Progress::Done) return start;
    _stage = Stage::Playing;
    _since = Time::Real();
    return {};
}

Progress SetPieceStart::Step(Bot& bot, const Ref<ScriptedEvent>& event) {
    // One that plays before the bot has looked at its plate is not its own.
    if (_stage != Stage::Fill && event->IsPlaying()) return Progress::GivenUp;
    test::Player& player = bot.Player();
    const Ref<SceneObject> button = test::Player::Find(_button);
    if (_stage == Stage::Walk) {
        const Vec3 front = button->Position() + button->Forward() * 0.9f;
        if (!WalkNear(bot, Flat(front), 0.4f)) return Progress::Going;
        // Below the stage's lip, the drums' plate hides behind its edge: the player steps to where he sees it.
        const Ref<SceneObject> plate = button->Find("Plate");
        const QueryFilter sight(LayerMask::Of({"Default", "Doors"}), Triggers::Ignore);
        const std::optional<RaycastHit> hidden = Physics::Linecast(player.EyePosition(), plate->Position(), sight);
        if (hidden && !hidden->collider->Owner().IsChildOf(*button) && !WalkInReachOf(bot, *plate))
            return Progress::Going;
        _stage = Stage::Advertisement;
        _since = Time::Real();
    }
    if (_stage == Stage::Advertisement) {
        // It comes a few seconds after the last one.
        const Progress ready = WaitAStep(player, _since, 15, [&] { return Orsway::RewardedAvailable(_advertisement); });
        if (ready != Progress::Done) return ready;
        // A fresh look at the plate starts its fill, also right after a game there.
        LookAway(bot);
        player.Wait(0.3f);
        player.LookAt(test::Player::Find(_button + "/Plate"));
        _stage = Stage::Fill;
        _since = Time::Real();
    }
    // The fill, then the advertisement.
    return WaitAStep(player, _since, 20, [&] { return event->IsPlaying(); });
}

void SetPieceStart::LookAway(Bot& bot) const {
    test::Player& player = bot.Player();
    // The view comes back from the game to the player's own in a moment.
    player.Wait(1.5f);
    const Vec3 eyes = player.EyePosition();
    const Vec3 plate = test::Player::Find(_button + "/Plate").Position();
    player.LookAt(eyes + Flat(eyes - plate) + Vec3(0, 0.3f, 0));
}

bool LeaveThroughPanel(test::Player& player, std::string_view panel, const Ref<ScriptedEvent>& event) {
    player.Tap(fmt::format("{}/Exit", panel));
    player.Wait(0.3f);
    player.Tap("ExitWarning/Card/Yes");
    player.Wait(0.3f);
    return event && !event->IsPlaying();
}

}  // namespace fernwick::soak
