#pragma once

#include "game/messes/dirt/Dirt.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {

/// Leaves every spot of the hall for stains of `type` bare, whichever of them the evening put on show: a guest makes
/// its mess only on a bare spot, and one that the player mopped stays on show until the club dirties it again.
inline void BareTheHall(DirtType type) {
    for (const DirtByArea& area : Scenes::Services().Resolve<DirtsLogic>()->DirtByAreas()) {
        if (area.Zone() != AreaZoneType::Named("Hall")) continue;
        const std::vector<Ref<Mess>> shown(area.Active().begin(), area.Active().end());
        for (const Ref<Mess>& mess : shown) {
            const Ref<Dirt> dirt = mess.As<Dirt>();
            if (!dirt || dirt->GetDirtType() != type) continue;
            const_cast<DirtByArea&>(area).ReclaimDirt(*dirt);
            dirt->SetShown(false);
        }
    }
}

}  // namespace fernwick::test
