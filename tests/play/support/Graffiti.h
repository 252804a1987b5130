#pragma once

#include "game/messes/graffiti/Graffity.h"
#include "play/support/Player.h"

namespace fernwick::test {

/// From a stride before a tag, square to its wall, presses Use on it, which brings the roller from the shop.
inline void FetchTheRollerAt(Player& player, const Graffity& tag) {
    player.PlaceAt(Flat(tag.Owner().Position()) + Normalized(Flat(tag.Owner().Forward())) * 1.3f);
    player.LookAt(tag.Owner());
    player.Press(Verb::Use);
}

/// From a stride before a tag, square to its wall, holds Use, which brings the roller, and rolls row after row across
/// it until it is covered or three sweeps have passed over it.
inline void PaintOver(Player& player, const Graffity& tag) {
    const Vec3 tagAt = tag.Owner().Position();
    const Vec3 out = Normalized(Flat(tag.Owner().Forward()));
    const Vec3 side = Cross(Vector::Up, out);
    player.PlaceAt(Flat(tagAt) + out * 1.3f, std::atan2(-out.x, -out.z) * RadToDeg);
    player.LookAt(tagAt);
    player.Wait(0.1f);
    player.Hold(Verb::Use);
    for (int sweep = 0; sweep < 3 && !tag.FullyPainted(); ++sweep) {
        for (float up : {-0.24f, -0.12f, 0.0f, 0.12f, 0.24f}) {
            for (float across = -0.65f; across < 0.7f; across += 0.13f) {
                player.LookAt(tagAt + Vec3(0, up, 0) + side * across);
                player.Wait(0.04f);
            }
        }
    }
    player.Release(Verb::Use);
}

}  // namespace fernwick::test
