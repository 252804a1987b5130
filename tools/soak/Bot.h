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

/// The club's service of that kind. Asked once a knockout has unloaded the club, as in a wait that the unloading falls
/// in, it throws the `MissingReference` by which the bot knows that the club has gone, as a `Ref` to it does.
template <class T>
T& OfTheClub() {
    return *Scenes::Services().TryResolve<T>();
}

/// What a player sees on the board and the card before closing the game, to be found again on the next start.
struct Kept {
    int money = 0;
    int day = 0;
};

/// Plays one day in the loaded club, with keys and mouse or with fingers: purposes drawn at random, each carried
/// through, and between them whatever comes to hand (`Wandering.h`). Its walks are those of `Walking.h`, and it
/// answers what the club shows over the view as `Dialogs.h` does.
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
        /// Taps on the DJ desk's PLAY, STOP and NEXT in the booth's game that the desk answered: the game never asks
        /// for them, and they are tried by the way.
        int djButtons = 0;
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

    // For the purposes, and the walks and the answers that they are carried out by.
    test::Player& Player() { return _player; }
    RandomGenerator& Random() { return _random; }
    Tally& Counts() { return _tally; }
    /// The nearest of a few drawn at random, or the day would go on walking.
    template <class Things, class Distance>
    auto NearestOfAFew(const Things& things, Distance&& distance);
    /// Lets go of whatever the hand holds or carries, and waits until it has gone.
    void EmptyHand();
    /// A walk of the purpose in hand found no way there.
    void CountFailedWalk() { ++_failedWalks; }
    /// Leaves for the title screen, having seen this; the evening ends there.
    void Quit(Kept kept);
    bool IsQuitting() const { return _quitting; }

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
    /// Given up a moment ago: another is tried first.
    bool IsRestingAfterGivingUp(const PurposeKind& kind) const;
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
    /// When each purpose given up on this day was last given up.
    std::map<std::string, double> _givenUpAt;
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
