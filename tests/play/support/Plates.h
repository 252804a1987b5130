#pragma once

#include <cmath>

#include "game/messes/plates/DirtyPlateController.h"
#include "play/support/Player.h"

namespace fernwick::test {

/// With the crosshair on the plate's food, holds Use, which brings the sponge, and goes round and round the middle
/// until the plate is clean or `seconds` have passed: whether it is clean.
inline bool ScrubClean(Player& player, const DirtyPlateController& plate, float seconds) {
    const Vec3 center = plate.Owner().Position() + Vec3(0, 0.012f, 0);
    player.LookAt(center);
    player.Wait(0.2f);
    player.Hold(Verb::Use);
    const bool clean = player.WaitUntil(
        [&, step = 0]() mutable {
            const float angle = float(step++) * 0.9f;
            player.LookAt(center + Vec3(std::cos(angle) * 0.05f, 0, std::sin(angle) * 0.05f));
            return plate.CurrentState() == DirtyPlateController::PlateState::Clean;
        },
        seconds);
    player.Release(Verb::Use);
    return clean;
}

}  // namespace fernwick::test
