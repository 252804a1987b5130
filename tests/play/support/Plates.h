#pragma once

#include <cmath>

#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "game/messes/plates/DirtyPlateController.h"
#include "play/support/Player.h"

namespace fernwick::test {

/// For set-up: a step off the plate, facing it, west of it, as the counter's plates and the hall's are reached; east of
/// it where something stands between the eyes and its food from the west and nothing does from there, on the floor,
/// as for the plate on the rack by the kitchen's west wall, which the wall hides from the hall.
inline void StandBy(Player& player, const DirtyPlateController& plate) {
    const Vec3 food = plate.Owner().Position() + Vec3(0, 0.012f, 0);
    const auto seen = [&](Vec3 spot) {
        const std::optional<RaycastHit> hit = Physics::Linecast(spot + Vec3(0, 1.6f, 0), food);
        return !hit || hit->collider->Owner().IsChildOf(plate.Owner()) || Distance(hit->point, food) < 0.1f;
    };
    const Vec3 west{food.x - 0.8f, 0, food.z};
    const Vec3 east{food.x + 0.8f, 0, food.z};
    const std::optional<NavPoint> floor = Navigation::Nearest(east, {.maxDistance = 0.5f});
    if (!seen(west) && floor && FlatDistance(floor->position, east) < 0.1f && seen(east)) {
        player.PlaceAt(east, 270);
    } else {
        player.PlaceAt(west, 90);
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
