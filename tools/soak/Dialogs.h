#pragma once

#include "engine/base/Random.h"
#include "game/core/Game.h"

namespace fernwick::test {
class Player;
}

namespace fernwick::soak {

// The cards, questions and panels that the club shows over the view, and how the bot answers them, as a player does.

/// Taps Collect on a quest's pay card that is showing, puts off the question whether the player likes the club, and
/// answers the stage microphone's.
void TakeShownPay(test::Player& player, RandomGenerator& random);
/// Answers the stage microphone's question if it is asking, Allow or Not now at random: it asks as the player first
/// comes near the microphone on an evening, and its card takes the finger that would turn the view. False, with an
/// error logged, if it did not close.
bool AnswerTheMicrophone(test::Player& player, RandomGenerator& random);
/// Taps a button of a question that the club asks while the evening goes on, which leaves the cursor to the game: with
/// keys and mouse, Escape frees the cursor first and a click into the club takes it back after, as a player does.
void Answer(test::Player& player, const SceneObject& button);
/// Opens the settings, which pause the game; false, with an error logged, if they did not.
[[nodiscard]] bool OpenSettings(test::Player& player);
/// Back to the club, which goes on.
void CloseSettings(test::Player& player);
/// Leaves the mini game that holds the player, if one does, through its panel's exit; true if it left one.
bool LeaveSetPiece(test::Player& player);

}  // namespace fernwick::soak
