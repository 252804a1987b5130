/*
 * Collects the small trash packs below this object and hands them to Manage with the settings for
 * each area.
 */
#include "game/messes/trash/SmallTrashLogic.h"

namespace fernwick {

void SmallTrashPacksByArea::Describe(Schema<SmallTrashPacksByArea>& schema) {
    schema.Required("areaType", &SmallTrashPacksByArea::_areaType)
        .Field("minCount", &SmallTrashPacksByArea::_minCount)
        .Field("maxCount", &SmallTrashPacksByArea::_maxCount)
        .Field("updateAfterNoDisconnectsPuase", &SmallTrashPacksByArea::_updateAfterPause);
}

// Tops up only an area that has fallen below its minimum. With a minimum of 3, 2 active packs draw
// a new target, while 3 or more keep their own number as the target.
int SmallTrashPacksByArea::RefillTargetCount(int) const {
    const int remaining = static_cast<int>(Active().size());
    return remaining < _minCount ? DrawTargetCount() : remaining;
}

void SmallTrashLogic::Describe(Schema<SmallTrashLogic>& schema) {
    schema.Field("smallTrashPacksByAreas", &SmallTrashLogic::_smallTrashPacksByAreas)
        .Field("resetPacksInterval", &SmallTrashLogic::_resetInterval);
}

void SmallTrashLogic::Awake() {
    // Inactive packs are collected too, so hidden ones can be managed. With none at all, Manage is
    // not called.
    _smallTrashPacks = GetComponentsInChildren<SmallTrashPack>(Inactive::Include);
    if (_smallTrashPacks.empty()) {
        Log::Error("SmallTrashLogic: No small trash packs found in children!");
        return;
    }
    Manage(_smallTrashPacks, _smallTrashPacksByAreas);
}

}  // namespace fernwick
