#pragma once

#include "game/messes/graffiti/Graffity.h"
#include "play/support/Player.h"

namespace fernwick::test {

/// Where a player stands to paint a tag over: a stride before it, on the floor.
inline Vec3 StrideBefore(const Graffity& tag) {
    return Flat(tag.Owner().Position()) + Normalized(Flat(tag.Owner().Forward())) * 1.3f;
}

/// From a stride before a tag, square to its wall, presses Use on it, which brings the roller from the shop.
inline void FetchTheRollerAt(Player& player, const Graffity& tag) {
    player.PlaceAt(StrideBefore(tag));
    player.LookAt(tag.Owner());
    player.Press(Verb::Use);
}

/// From where the player stands before a tag, holds Use, which brings the roller, and rolls row after row across it
/// until it is covered or three sweeps have passed over it, or the evening ends and takes the tag with it.
inline void RollOver(Player& player, const Graffity& tag) {
    const Ref<const Graffity> alive(tag);
    const Vec3 tagAt = tag.Owner().Position();
    const Vec3 side = Cross(Vector::Up, Normalized(Flat(tag.Owner().Forward())));
    player.LookAt(tagAt);
    player.Wait(0.1f);
    player.Hold(Verb::Use);
    for (int sweep = 0; sweep < 3 && alive && !alive->FullyPainted(); ++sweep) {
        for (float up : {-0.24f, -0.12f, 0.0f, 0.12f, 0.24f}) {
            for (float across = -0.65f; across < 0.7f; across += 0.13f) {
                player.LookAt(tagAt + Vec3(0, up, 0) + side * across);
                player.Wait(0.04f);
            }
        }
    }
    player.Release(Verb::Use);
}

/// From a stride before a tag, square to its wall, rolls it over.
inline void PaintOver(Player& player, const Graffity& tag) {
    const Vec3 out = Normalized(Flat(tag.Owner().Forward()));
    player.PlaceAt(StrideBefore(tag), std::atan2(-out.x, -out.z) * RadToDeg);
    RollOver(player, tag);
}

}  // namespace fernwick::test
