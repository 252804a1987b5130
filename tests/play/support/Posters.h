#pragma once

#include <cmath>

#include "game/messes/posters/Poster.h"
#include "play/support/Player.h"

// How a player tears a poster down.
namespace fernwick::test {

/// From a step before a poster on show, square to it, takes it by its middle strip, which tears it off the wall.
inline void TearOffTheWall(Player& player, const Poster& poster) {
    const Vec3 out = poster.Owner().Forward();
    player.PlaceAt(Flat(poster.Owner().Position() + out * 1.1f), std::atan2(-out.x, -out.z) * RadToDeg);
    player.LookAt(*poster.Owner().Find("Middle"));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return poster.IsGrabbed(); }, 1.5f)) << "the poster is in the hand";
}

}  // namespace fernwick::test
