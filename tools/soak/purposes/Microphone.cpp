#include "game/club/microphone/MicrophoneLogic.h"
#include "soak/Bot.h"
#include "soak/Dialogs.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Steps up to the front of the stage below the microphone, and answers its question if it asks, Allow or Not now.
class Microphone final : public Purpose {
public:
    bool Choose(Bot&) override {
        _microphone = FindComponent<MicrophoneLogic>();
        return bool(_microphone);
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_microphone); }

    Progress Step(Bot& bot) override {
        if (!_microphone) return Progress::GivenUp;
        bot.EmptyHand();
        const Vec3 head = _microphone->MicrophonePoint().Position();
        if (!WalkNear(bot, {head.x, 0, head.z - 1.1f}, 0.3f)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(head);
        player.Wait(1);
        if (!AnswerTheMicrophone(bot.Player(), bot.Random())) return Progress::GivenUp;
        player.Wait(2);
        return Progress::Done;
    }

private:
    Ref<MicrophoneLogic> _microphone;
};

const RegisterPurpose<Microphone> registered("microphone");

}  // namespace
}  // namespace fernwick::soak
