#pragma once

#include "play/support/Player.h"

namespace fernwick::test {

/// At one of the restroom's basins, looking into it, where Use runs its tap over the hand.
inline void StandAtTheBasin(Player& player, const SceneObject& sink) {
    player.PlaceAt(sink.Position() + Vec3(0.55f, -1.09f, 0), -90);
    player.LookAt(sink.Position() + Vec3(0.05f, -0.15f, 0));
    player.Wait(0.2f);
}

}  // namespace fernwick::test
