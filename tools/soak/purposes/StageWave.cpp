#include "engine/ui/events/FreeCursor.h"
#include "game/guests/stage/PlayerPerformanceReactionLogic.h"
#include "soak/Bot.h"
#include "soak/Dialogs.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Goes up the steps onto the stage, waves at the hall with the use button held, and comes down again.
class StageWave final : public Purpose {
public:
    bool Choose(Bot&) override {
        _audience = FindComponent<PlayerPerformanceReactionLogic>();
        return bool(_audience);
    }

    std::optional<Vec3> Where() const override { return BelowTheSteps; }

    Progress Step(Bot& bot) override {
        if (!_audience) return Progress::GivenUp;
        bot.EmptyHand();
        if (!WalkNear(bot, BelowTheSteps, 0.4f)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt({0, 1.9f, 7.5f});
        player.Steer({0, 1});
        // On the steps the microphone asks its question, the first time of the evening, on a card over the open view;
        // with the keyboard and mouse the keys rest until it is answered.
        bool up = player.WaitUntil([&] { return _audience->IsPlayerOnStage() || FreeCursor::IsWanted(); }, 3);
        if (!AnswerTheMicrophone(bot.Player(), bot.Random())) return Progress::GivenUp;
        up = up && player.WaitUntil([&] { return _audience->IsPlayerOnStage(); }, 3);
        player.Wait(0.3f);
        player.Steer({0, 0});
        if (!up) return Progress::GivenUp;
        // Standing beside the kit, the microphone may ask only once the player is up on the stage.
        if (!AnswerTheMicrophone(bot.Player(), bot.Random())) return Progress::GivenUp;
        player.LookAt({0, 1.2f, 2});
        player.Hold(test::Verb::Use);
        player.Wait(2);
        player.Release(test::Verb::Use);
        if (!AnswerTheMicrophone(bot.Player(), bot.Random())) return Progress::GivenUp;
        player.Steer({0, 1});
        const bool down = player.WaitUntil([&] { return !_audience->IsPlayerOnStage(); }, 4);
        player.Wait(0.3f);
        player.Steer({0, 0});
        return down ? Progress::Done : Progress::GivenUp;
    }

private:
    static constexpr Vec3 BelowTheSteps{0, 0, 2.9f};

    Ref<PlayerPerformanceReactionLogic> _audience;
};

const RegisterPurpose<StageWave> registered("stage_wave");

}  // namespace
}  // namespace fernwick::soak
