#pragma once

#include "game/messes/graffiti/Graffity.h"
#include "play/support/Player.h"

namespace fernwick::test {

/// From a stride before a tag on a wall that faces east, as the janitor's by his door does, holds Use, which brings
/// the roller, and rolls row after row across it until it is covered or three sweeps have passed over it.
inline void PaintOverFromTheEast(Player& player, const Graffity& tag) {
    const Vec3 tagAt = tag.Owner().Position();
    player.PlaceAt(Flat(tagAt) + Vec3(1.3f, 0, 0), 270);
    player.LookAt(tagAt);
    player.Wait(0.1f);
    player.Hold(Verb::Use);
    for (int sweep = 0; sweep < 3 && !tag.FullyPainted(); ++sweep) {
        for (float up : {-0.24f, -0.12f, 0.0f, 0.12f, 0.24f}) {
            for (float side = -0.65f; side < 0.7f; side += 0.13f) {
                player.LookAt(tagAt + Vec3(0, up, side));
                player.Wait(0.04f);
            }
        }
    }
    player.Release(Verb::Use);
}

}  // namespace fernwick::test
