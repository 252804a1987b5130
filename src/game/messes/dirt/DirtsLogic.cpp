/*
 * Manages the stains below it as one family of messes, and finds stains for actors by place, type
 * and room. Awake gathers them and hands them to the cycle together with the areas. The searches
 * read the areas' lists of shown and idle stains through one shared template.
 * FindOrReclaimDirtForActor may also take a cleaned stain back, after which SpawnDirt can bring it
 * on show.
 */
#include "game/messes/dirt/DirtsLogic.h"

namespace fernwick {

namespace {

void Append(std::vector<Ref<Dirt>>& dirts, const MessByArea::Messes& messes) {
    // Every mess in these areas comes from `_dirts`, so each one is a Dirt.
    for (const Ref<Mess>& mess : messes) dirts.push_back(mess.As<Dirt>());
}

/// The nearest of one type on the floor of those that pass, the first of equals, over the areas in turn: a guest looks
/// for one whenever it is about to make a mess, and the search makes no list of its own.
/// With `rooms` given, only the areas of those rooms are searched.
template <class Stains, class Passes>
Ref<Dirt> NearestOnFloor(std::span<const DirtByArea> areas, Stains stainsOf, Vec3 position, DirtType dirtType,
                         Passes passes, std::span<const AreaZoneType> rooms = {}) {
    Ref<Dirt> nearest;
    float least = Infinity;
    for (const DirtByArea& area : areas) {
        if (!rooms.empty() && std::ranges::count(rooms, area.Zone()) == 0) continue;
        for (const Ref<Mess>& mess : stainsOf(area)) {
            const Ref<Dirt> dirt = mess.As<Dirt>();
            const Vec3 place = dirt->Owner().Position();
            const float distance = Distance(place, position);
            // Stains at height zero or above are left out. Of distances 3, 2 and 2 the first 2
            // wins, as an equal one is not nearer. `passes` comes last, so it is asked only about
            // a stain that would become the new nearest.
            if (dirt->GetDirtType() != dirtType || place.y >= 0 || distance >= least || !passes(*dirt)) continue;
            nearest = dirt;
            least = distance;
        }
    }
    return nearest;
}

}  // namespace

void DirtByArea::Describe(Schema<DirtByArea>& schema) {
    schema.Required("dirtAreaType", &DirtByArea::_areaType)
        .Field("minDirtCount", &DirtByArea::_minCount)
        .Field("maxDirtCount", &DirtByArea::_maxCount)
        .Field("updateAfterNoPaintPuase", &DirtByArea::_updateAfterPause);
}

void DirtsLogic::Describe(Schema<DirtsLogic>& schema) {
    schema.Field("dirtByAreas", &DirtsLogic::_dirtByAreas)
        .Field("resetGraffitiesInterval", &DirtsLogic::_resetInterval);
}

void DirtsLogic::Awake() {
    // Inactive ones are included, or a stain switched off in the scene would never join the cycle.
    _dirts = GetComponentsInChildren<Dirt>(Inactive::Include);
    // The cycle keeps pointers to the elements of `_dirtByAreas`, so the vector must not grow or
    // shrink after this.
    Manage(_dirts, _dirtByAreas);
    for (Dirt* dirt : _dirts) {
        dirt->OnClear.Add(this, [this](Dirt& cleared) {
            NoteCleaned(cleared);
            OnPlayerActivity();
        });
    }
}

std::vector<Ref<Dirt>> DirtsLogic::GetAllNonActiveDirts() const {
    std::vector<Ref<Dirt>> dirts;
    for (const DirtByArea& area : _dirtByAreas) Append(dirts, area.NonActive());
    return dirts;
}

// Strict where the searches are lenient: a zone without an area throws, and an empty list yields
// no stains instead of those of all zones. A zone named twice contributes its stains twice.
std::vector<Ref<Dirt>> DirtsLogic::GetNonActiveDirtsInAreas(std::span<const AreaZoneType> zones) const {
    std::vector<Ref<Dirt>> dirts;
    for (const AreaZoneType zone : zones) {
        const auto area = std::ranges::find(_dirtByAreas, zone, &DirtByArea::Zone);
        if (area == _dirtByAreas.end()) throw std::invalid_argument(fmt::format("{} has no stains", zone.Name()));
        Append(dirts, area->NonActive());
    }
    return dirts;
}

Ref<Dirt> DirtsLogic::FindUseableDirtForActor(Vec3 actorPosition, DirtType dirtType,
                                              const std::function<bool(const Dirt&)>& isFree,
                                              std::span<const AreaZoneType> rooms) const {
    // An empty `isFree` lets every stain pass.
    return NearestOnFloor(
        _dirtByAreas, [](const DirtByArea& area) -> const auto& { return area.NonActive(); }, actorPosition, dirtType,
        [&](const Dirt& dirt) { return !isFree || isFree(dirt); }, rooms);
}

Ref<Dirt> DirtsLogic::FindNearestActiveDirt(Vec3 actorPosition, DirtType dirtType, bool isCleared,
                                            std::span<const AreaZoneType> rooms) const {
    return NearestOnFloor(
        _dirtByAreas, [](const DirtByArea& area) -> const auto& { return area.Active(); }, actorPosition, dirtType,
        [&](const Dirt& dirt) { return dirt.IsCleared() == isCleared; }, rooms);
}

Ref<Dirt> DirtsLogic::FindOrReclaimDirtForActor(Vec3 actorPosition, DirtType dirtType,
                                                std::span<const AreaZoneType> rooms) {
    // The given rooms are tried through all the steps first, so even a cleaned stain there is
    // preferred to a hidden one elsewhere. Without rooms, the single search below covers all
    // areas.
    if (!rooms.empty()) {
        if (const Ref<Dirt> own = FindOrReclaimIn(actorPosition, dirtType, rooms)) return own;
    }
    return FindOrReclaimIn(actorPosition, dirtType, {});
}

Ref<Dirt> DirtsLogic::FindOrReclaimIn(Vec3 actorPosition, DirtType dirtType, std::span<const AreaZoneType> rooms) {
    // The order of the three steps outweighs distance: a hidden stain far off is chosen before a
    // dirty one close by. Distance decides only within a step.
    if (const Ref<Dirt> hidden = FindUseableDirtForActor(actorPosition, dirtType, {}, rooms)) return hidden;
    if (const Ref<Dirt> dirty = FindNearestActiveDirt(actorPosition, dirtType, false, rooms)) return dirty;
    const Ref<Dirt> cleaned = FindNearestActiveDirt(actorPosition, dirtType, true, rooms);
    // A cleaned stain still counts as active, and Spawn ignores active ones, so it has to be taken
    // back first. The cast holds because the areas handed to Manage are all DirtByArea.
    if (cleaned) static_cast<DirtByArea&>(AreaOf(*cleaned)).ReclaimDirt(*cleaned);
    return cleaned;
}

void DirtsLogic::SpawnDirt(Ref<Dirt> dirt) {
    // Accepts null, so the result of a search that found nothing can be passed straight in.
    if (dirt) Spawn(*dirt);
}

}  // namespace fernwick
