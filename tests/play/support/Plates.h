#pragma once

#include <cmath>

#include "engine/physics/Physics.h"
#include "game/messes/plates/DirtyPlateController.h"
#include "play/support/Player.h"

namespace fernwick::test {

/// For set-up: a step off the plate, facing it, west of it where nothing stands between the eyes and its food, else
/// east of it. The plates on the counter and on the hall's tables are reached from the west, the one on the rack by
/// the kitchen's west wall from the east.
inline void StandBy(Player& player, const DirtyPlateController& plate) {
    const Vec3 food = plate.Owner().Position() + Vec3(0, 0.012f, 0);
    const Vec3 west{food.x - 0.8f, 0, food.z};
    const std::optional<RaycastHit> hit = Physics::Linecast(west + Vec3(0, 1.6f, 0), food);
    if (!hit || hit->collider->Owner().IsChildOf(plate.Owner()) || Distance(hit->point, food) < 0.1f) {
        player.PlaceAt(west, 90);
    } else {
        player.PlaceAt({food.x + 0.8f, 0, food.z}, 270);
    }
}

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
