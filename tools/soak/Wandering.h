#pragma once

namespace fernwick::soak {

class Bot;

/// A few seconds of play between purposes with whatever comes to hand, as a player fools about: walks up to a pickup, a
/// button or a socket and grabs, uses, hits, throws and jumps at it at random, runs blindly about with two buttons
/// down, or pauses the game for a moment.
void Wander(Bot& bot);

}  // namespace fernwick::soak
