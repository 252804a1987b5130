/*
 * Sends a soak bot to fetch a loose drum stick and throw it, with success judged by sound alone.
 * Choose settles on one stick, and Step reads from that pickup whether to fetch or throw, so no
 * separate stage is stored. A silent throw returns Going, and the next Step starts from wherever
 * the stick then lies.
 */
#include "engine/audio/Audio.h"
#include "game/club/audio/DrumSticksAudio.h"
#include "game/grab/pickups/Pickup.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Takes up one of the drummer's spare sticks and throws it down before the stage, listening for its knock.
class DrumSticks final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        std::vector<Ref<Pickup>> sticks;
        for (const Ref<DrumSticksAudio>& stick : FindComponents<DrumSticksAudio>()) {
            const Ref<Pickup> pickup = stick->Owner().GetComponent<Pickup>();
            if (pickup && pickup->IsGrabbable() && !pickup->CheckIsGrabbed()) sticks.push_back(pickup);
        }
        if (sticks.empty()) return false;
        _stick = bot.Random().Pick(sticks);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_stick); }

    Progress Step(Bot& bot) override {
        if (!_stick) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (!_stick->CheckIsGrabbed()) {
            bot.EmptyHand();
            const Vec3 at = _stick->Owner().Position();
            if (!WalkNear(bot, {at.x, 0, at.z}, 1.1f)) return Progress::Going;
            player.LookAt(_stick->Owner());
            player.Wait(0.3f);
            player.Press(test::Verb::Grab);
            player.Wait(0.5f);
            // Ends the step whether or not the grab worked; the check at the top of the next one
            // decides between throwing and reaching again.
            return Progress::Going;
        }
        // Down at the floor, a little ahead of the hand.
        player.LookAt(_stick->Owner().Position() + Vec3(0, -1.2f, 0));
        player.Wait(0.2f);
        player.Press(test::Verb::Throw);
        // Polls for 120 waits of 1/60 s, about two seconds, because Knocked notices a sound only
        // while it plays.
        for (int frame = 0; frame < 120; ++frame) {
            player.Wait(1 / 60.0f);
            if (Knocked()) return Progress::Done;
        }
        return Progress::Going;
    }

private:
    // Matches by sound event, not by _stick, so another stick's knock counts too.
    static bool Knocked() {
        return !Audio::Playing(AudioEventId::Of("sounds/stage#stick_hard")).empty() ||
               !Audio::Playing(AudioEventId::Of("sounds/stage#stick_soft")).empty();
    }

    Ref<Pickup> _stick;
};

const RegisterPurpose<DrumSticks> registered("drum_sticks");

}  // namespace
}  // namespace fernwick::soak
