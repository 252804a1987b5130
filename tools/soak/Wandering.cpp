/*
 * One random draw picks a bout of play: a visit to a thing in the scene, a blind run or a pause. A
 * visit finds the things by component type, walks up to one and then works the buttons on it.
 * Every choice and wait draws on the bot's own generator, so one draw more or less shifts all that
 * come after it.
 */
#include "soak/Wandering.h"

#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/player/world/WorldButton.h"
#include "soak/Bot.h"
#include "soak/Dialogs.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

using test::Verb;

constexpr std::array Verbs{Verb::Use, Verb::Grab, Verb::Hit, Verb::Throw, Verb::Jump};

bool IsHolding() { return FindComponent<HandsGrabber>()->IsGrabbed(); }

// Aims once at the start. A random turn of the head is not undone, so later presses go wherever
// the player then looks.
void Handle(Bot& bot, const Ref<SceneObject>& thing) {
    if (!thing) return;
    test::Player& player = bot.Player();
    RandomGenerator& random = bot.Random();
    player.LookAt(*thing);
    if (!IsHolding() && random.Chance(0.75f)) {
        player.Press(Verb::Grab);
        // Asks the hand after the press, so that a grab that took nothing adds 0.
        bot.Counts().grabs += IsHolding();
        player.Wait(random.Range(0.0f, 0.6f));
    }
    for (int presses = random.Range(1, 4); presses > 0 && !bot.HasCashedOut() && !bot.IsQuitting(); --presses) {
        if (random.Chance(0.4f)) player.LookAt(player.EyePosition() + random.InsideCone(player.Body().Forward(), 70));
        const Verb verb = random.Pick(Verbs);
        player.Hold(verb);
        if (random.Chance(0.3f)) player.Wait(random.Range(0.0f, 1.0f));
        player.Release(verb);
        player.Wait(random.Range(0.0f, 0.6f));
    }
}

/// Walks up to one of the things with a `T`, the nearest of a few, and handles it.
template <class T>
void Visit(Bot& bot) {
    // Metres from the thing at which the bot stops.
    constexpr float Reach = 1.1f;
    const auto things = FindComponents<T>();
    if (things.empty()) return;
    const Ref<SceneObject> thing =
        bot.NearestOfAFew(
               things, [&](const auto& other) { return Distance(other->Owner().Position(), bot.Player().Position()); })
            ->Owner();
    // A failed walk does not end the visit: the bot then tries its buttons from wherever it got
    // to.
    static_cast<void>(WalkNear(bot, thing->Position(), Reach));
    Handle(bot, thing);
}

// Runs blindly into whatever is there, with two buttons down at once.
void Fidget(Bot& bot) {
    test::Player& player = bot.Player();
    RandomGenerator& random = bot.Random();
    player.Turn({random.Range(-170.0f, 170.0f), 0});
    player.Steer(random.OnUnitCircle());
    for (int rounds = random.Range(2, 8); rounds > 0 && !bot.HasCashedOut(); --rounds) {
        // Shuffling a copy gives two different verbs, where two separate picks could give the same
        // one twice.
        std::array verbs = Verbs;
        random.Shuffle(verbs);
        player.Hold(verbs[0]);
        player.Press(verbs[1]);
        player.Wait(random.Range(0.0f, 0.4f));
        player.Release(verbs[0]);
    }
    // The steering set above lasts through every round, and would carry on into what the bot does
    // next.
    player.Steer({0, 0});
}

void Pause(Bot& bot) {
    test::Player& player = bot.Player();
    player.Press(bot.Random().Pick(Verbs));
    // Where the settings do not open, no pause is counted and there is nothing to close.
    if (!OpenSettings(player)) return;
    player.Wait(bot.Random().Range(0.4f, 1.5f));
    ++bot.Counts().pauses;
    CloseSettings(player);
}

}  // namespace

void Wander(Bot& bot) {
    // The bounds are cumulative: a draw of 0.75 passes over pickups and buttons and visits a
    // socket, and 0.95 or more pauses.
    const float draw = bot.Random().Value();
    if (draw < 0.65f) return Visit<Pickup>(bot);
    if (draw < 0.72f) return Visit<WorldButton>(bot);
    if (draw < 0.79f) return Visit<SocketBase>(bot);
    if (draw < 0.95f) return Fidget(bot);
    Pause(bot);
}

}  // namespace fernwick::soak
