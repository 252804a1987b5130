#pragma once

#include <map>

#include "engine/base/Random.h"
#include "engine/scene/Scenes.h"
#include "play/support/Player.h"
#include "soak/Purpose.h"

namespace fernwick::soak {

/// How a stretch of play ended.
enum class Ending {
    Evening,     ///< The time was up, or the day was cashed out.
    KnockedOut,  ///< The club opened again, on the same day, and this bot has no player in it.
    Quit,        ///< The bot left for the title screen to close the game, and the club is gone.
};

/// What a player sees on the board and the card before closing the game, to be found again on the next start.
struct Kept {
    int money = 0;
    int day = 0;
};

/// Plays one day in the loaded club, with keys and mouse or with fingers: purposes drawn at random, each carried
/// through, and between them whatever comes to hand.
class Bot final : public Object {
public:
    struct Tally {
        int walks = 0;
        int arrivals = 0;
        int grabs = 0;  ///< Those that put something in the hand.
        int pauses = 0;
        int stuck = 0;  ///< Times that it could not move in any direction.
        int knockouts = 0;
        std::map<std::string, int> done;     ///< By purpose.
        std::map<std::string, int> givenUp;  ///< By purpose.
        /// The longest step of any purpose, in game seconds, and whose it was: a purpose plays a few seconds at a
        /// time, so that one that gets nowhere is given up when its patience ends.
        double longestStep = 0;
        std::string longestStepOf;
    };

    Bot(InputMode mode, RandomGenerator& random, Tally& tally);

    /// Plays until Time::Real() reaches `evening`, it cashes out by chance, which ends the day early, or it quits. A
    /// purpose in hand when the evening comes is carried through first, as a player finishes what he is at before
    /// going to the board, though not past `end`.
    [[nodiscard]] Ending PlayUntil(double evening, double end);
    [[nodiscard]] Ending PlayUntil(double evening) { return PlayUntil(evening, evening); }
    bool HasCashedOut() const { return _cashedOut; }
    /// Cashes out and waits for the next day's club, in which this bot is of no use; or, when it finds no way to the
    /// board or there is nothing on it, plays on and tries again until Time::Real() reaches `end`.
    [[nodiscard]] Ending EndDay(double end);
    /// What it saw before it quit.
    const Kept& KeptOnQuitting() const { return _kept; }

    // For the purposes.
    test::Player& Player() { return _player; }
    /// Taps Collect on a quest's pay card that is showing, puts off the question whether the player likes the club, and
    /// answers the stage microphone's.
    void TakeShownPay();
    /// Answers the stage microphone's question if it is asking, Allow or Not now at random: it asks as the player first
    /// comes near the microphone on an evening, and its card takes the finger that would turn the view. False, with an
    /// error logged, if it did not close.
    bool AnswerTheMicrophone();
    RandomGenerator& Random() { return _random; }
    /// Along the walkable ground, and out of wherever it was stuck when that fails. Counted.
    [[nodiscard]] bool WalkNear(Vec3 place, float within);
    /// To a spot from which the hand reaches the thing and the eyes see it, with room to stand, come up to from the
    /// open floor behind it as a player steps up to a counter between its stools. Where the thing lies on the walkable
    /// ground or no such spot is found, near it along the walkable ground. Counted.
    [[nodiscard]] bool WalkInReachOf(const SceneObject& thing);
    /// Aims at the thing's middle, or failing that below or above it, until the hand's finder has it, as a player
    /// moves the crosshair over what shows of something half hidden. False if it never did.
    [[nodiscard]] bool LookUntilFound(const Ref<SceneObject>& thing);
    /// The nearest of a few drawn at random, or the day would go on walking.
    template <class Things, class Distance>
    auto NearestOfAFew(const Things& things, Distance&& distance);
    /// Opens the settings, which pause the game; false, with an error logged, if they did not.
    [[nodiscard]] bool OpenSettings();
    /// Back to the club, which goes on.
    void CloseSettings();
    /// Taps a button of a question that the club asks while the evening goes on, which leaves the cursor to the game:
    /// with keys and mouse, Escape frees the cursor first and a click into the club takes it back after, as a player
    /// does.
    void Answer(const SceneObject& button);
    /// Off the dance floor, or away from a basin: out of every area where the use button offers the area's own action,
    /// as a player who would use what the hand holds steps out first. False if it could not.
    [[nodiscard]] bool StepOutOfZones();
    /// Lets go of whatever the hand holds.
    void EmptyHand();
    /// Leaves for the title screen, having seen this; the evening ends there.
    void Quit(Kept kept);
    /// Counts the purpose as done. For one whose end is seen only once the club is gone.
    void CountDone(const std::string& purpose) { ++_tally.done[purpose]; }

private:
    /// A few seconds of play, or a purpose carried through.
    void DoSomething();
    /// Takes up the nearest of the purposes not yet done, or draws purposes until one finds something to do, and
    /// carries it through.
    void PursueSomething(std::span<const PurposeKind> kinds);
    /// False when none of those not yet done has anything to do it with now.
    bool PursueNearestUndone(std::span<const PurposeKind> kinds);
    /// False when it found nothing to do it with now.
    bool Pursue(const PurposeKind& kind);
    /// Steps a chosen purpose until it is done, given up or cut short.
    void Carry(const PurposeKind& kind, Purpose& purpose);
    /// Metres to walk to the place, as the walkable ground goes; for a purpose done wherever the player stands, as far
    /// as a walk across a room.
    float WayTo(std::optional<Vec3> place) const;
    /// Runs `play`; KnockedOut when the player was knocked out in the middle of it, once the club is open again.
    template <class Play>
    Ending UnlessKnockedOut(Play&& play);
    /// False if it found no way to the board, or had nothing on it.
    bool CashOut();
    /// Cleans until the board has something on it; false if it could not.
    bool EarnSomething();
    /// Sees through what only a first night has to do, which CASH OUT may wait for.
    void FinishFirstNight();
    bool IsOver() const { return Time::Real() >= _until || _cashedOut || _quitting; }
    /// For a purpose in hand: the evening may have come, but the time that there is has not run out.
    bool IsCutShort() const { return Time::Real() >= Max(_until, _end) || _cashedOut || _quitting; }
    /// The walk of `WalkInReachOf`.
    bool StepUpTo(const SceneObject& thing);
    template <class T>
    void Visit();
    void CheckCanMove();
    /// Leaves the mini game that holds the player, if one does; true if it left one.
    bool LeaveSetPiece();
    void Handle(const Ref<SceneObject>& thing);
    void Fidget();
    void Pause();
    void OnCashedOut() { _cashedOut = true; }
    void Look();

    test::Player _player;
    RandomGenerator& _random;
    Tally& _tally;
    bool _cashedOut = false;
    double _nextLook = 0;
    bool _quitting = false;
    Kept _kept;
    /// When the stretch of play in hand ends.
    double _until = 0;
    /// When the time that there is runs out: no purpose in hand is carried on beyond it.
    double _end = 0;
    /// Walks of the purpose in hand that found no way there: the same walk tried again soon after rarely finds one.
    int _failedWalks = 0;
    /// Walks under way, one within another.
    int _walkDepth = 0;
};

template <class Things, class Distance>
auto Bot::NearestOfAFew(const Things& things, Distance&& distance) {
    auto nearest = _random.Pick(things);
    for (int draws = _random.Range(0, 12); draws > 0; --draws) {
        auto other = _random.Pick(things);
        if (distance(other) < distance(nearest)) nearest = other;
    }
    return nearest;
}

}  // namespace fernwick::soak
