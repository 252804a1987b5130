#pragma once

#include <algorithm>
#include <vector>

#include "game/messes/trash/SmallTrashLogic.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "play/support/Player.h"

// How a player vacuums up a heap of litter.
namespace fernwick::test {

/// The pieces of the heap that are on show.
inline std::vector<Ref<VacuumableObject>> ShownOf(const SmallTrashPack& heap) {
    std::vector<Ref<VacuumableObject>> shown;
    for (const Ref<VacuumableObject>& piece : heap.Pieces()) {
        if (piece->Owner().IsActive()) shown.push_back(piece);
    }
    return shown;
}

/// Before the heap, looking at its first piece on show.
inline void StepUpTo(Player& player, const SmallTrashPack& heap) {
    player.PlaceAt(heap.Owner().Position() - Vec3(0, 0, 0.9f), 0);
    player.LookAt(ShownOf(heap).front()->Owner());
    player.Wait(0.1f);
}

/// Round the heap, slowly enough for what is pulled to arrive, and then after each piece that is left, as it flies,
/// until it is in.
inline void SweepRound(Player& player, const SmallTrashPack& heap) {
    for (Vec3 offset :
         {Vec3(0), Vec3(0.25f, 0, 0), Vec3(0, 0, -0.25f), Vec3(-0.25f, 0, 0), Vec3(0, 0, 0.25f), Vec3(0)}) {
        player.LookAt(heap.Owner().Position() + offset);
        player.Wait(0.5f);
    }
    for (int frame = 0; frame < 100; ++frame) {
        const auto left = std::ranges::find_if(heap.Pieces(), [](VacuumableObject* piece) {
            return piece->Owner().IsActive() && !piece->IsPenetrating() && !piece->IsPenetraited();
        });
        if (left == heap.Pieces().end()) return;
        player.LookAt((*left)->Owner().Position());
        player.Wait(0.05f);
    }
}

/// What the sweep left lying, the player points at one piece after another, and goes after one that rolled off
/// out of the vacuum's reach. Whether all of them are in.
inline bool SwallowTheRest(Player& player, const std::vector<Ref<VacuumableObject>>& pieces) {
    const auto swallowed = [&] {
        return std::ranges::all_of(pieces, [](VacuumableObject* piece) { return piece->IsPenetraited(); });
    };
    for (int look = 0; look < 6 && !swallowed(); ++look) {
        for (VacuumableObject* piece : pieces) {
            if (piece->IsPenetraited()) continue;
            if (FlatDistance(piece->Owner().Position(), player.Position()) > 1.5f)
                static_cast<void>(player.WalkNear(piece->Owner().Position(), 1.0f));
            player.LookAt(piece->Owner().Position());
        }
        player.Wait(0.5f);
    }
    return swallowed();
}

}  // namespace fernwick::test
