#pragma once

#include "engine/base/Random.h"
#include "play/support/Player.h"

namespace fernwick::soak {

/// Plays one day in the loaded club at random, with keys and mouse or with fingers.
class Bot final : public Object {
public:
    struct Tally {
        int walks = 0;
        int arrivals = 0;
        int grabs = 0;  ///< Those that put something in the hand.
        int pauses = 0;
        int stuck = 0;  ///< Times that it could not move in any direction.
        int knockouts = 0;
    };

    Bot(InputMode mode, RandomGenerator& random, Tally& tally);

    /// Plays until Time::Real() reaches `evening` or it cashes out by chance, which ends the day early. False when
    /// the player was knocked out: the club opens again, on the same day, and this bot has no player in it.
    [[nodiscard]] bool PlayUntil(double evening);
    bool HasCashedOut() const { return _cashedOut; }
    /// Cashes out and waits for the next day's club, in which this bot is of no use; or, when it finds no way to the
    /// board, plays on and tries again until Time::Real() reaches `end`. False as for `PlayUntil`.
    [[nodiscard]] bool EndDay(double end);

private:
    /// A few seconds of play.
    void DoSomething();
    /// Runs `play`; false when the player was knocked out in the middle of it, once the club is open again.
    template <class Play>
    bool UnlessKnockedOut(Play&& play);
    /// False if it found no way to the board.
    bool CashOut();
    template <class T>
    void Visit();
    void CheckCanMove();
    void Handle(const Ref<SceneObject>& thing);
    void Fidget();
    void Pause();
    void OnCashedOut() { _cashedOut = true; }

    test::Player _player;
    RandomGenerator& _random;
    Tally& _tally;
    bool _cashedOut = false;
};

}  // namespace fernwick::soak
