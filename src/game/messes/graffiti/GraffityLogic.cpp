/*
 * Gathers the graffiti below it, hands them with their areas to the shared mess handling, and
 * answers searches for a free graffito, a palette or an area material. Awake fills _graffities and
 * subscribes to each OnPainted, and OnDestroy takes those subscriptions back. Graffiti call in
 * here too: their OnInitialize asks for the area material and a random palette.
 */
#include "game/messes/graffiti/GraffityLogic.h"

namespace fernwick {

void GraffityByArea::Describe(Schema<GraffityByArea>& schema) {
    schema.Required("graffityAreaType", &GraffityByArea::_areaType)
        .Field("minGraffityCount", &GraffityByArea::_minCount)
        .Field("maxGraffityCount", &GraffityByArea::_maxCount)
        .Required("graffityMaterial", &GraffityByArea::_graffityMaterial)
        .Field("updateAfterNoPaintPuase", &GraffityByArea::_updateAfterPause);
}

void GraffityLogic::Describe(Schema<GraffityLogic>& schema) {
    schema.Required("graffityPalletes", &GraffityLogic::_graffityPalletes)
        .Field("graffityByAreas", &GraffityLogic::_graffityByAreas)
        .Field("resetGraffitiesInterval", &GraffityLogic::_resetInterval);
}

void GraffityLogic::Awake() {
    if (_graffityPalletes.empty()) throw std::invalid_argument(Owner().Name() + " has no graffityPalletes");
    _graffities = GetComponentsInChildren<Graffity>(Inactive::Include);
    Manage(_graffities, _graffityByAreas);
    for (Graffity* graffity : _graffities) {
        graffity->OnPainted.Add(this, &GraffityLogic::OnGraffityPainted);
        // A second listener, because OnPainted carries no argument and NoteCleaned needs to know
        // which graffito it was.
        graffity->OnPainted.Add(this, [this, graffity] { NoteCleaned(*graffity); });
    }
}

void GraffityLogic::OnDestroy() {
    for (const Ref<Graffity>& graffity : _graffities) {
        // A graffito may already be gone by now, hence the check; RemoveAll drops both listeners
        // added in Awake.
        if (graffity) graffity->OnPainted.RemoveAll(this);
    }
}

// Goes through the areas and not _graffities, so a graffito that no area holds is never offered.
std::vector<Ref<Graffity>> GraffityLogic::GetAllNonActiveGraffities() const {
    std::vector<Ref<Graffity>> graffities;
    for (const GraffityByArea& area : _graffityByAreas) {
        for (const Ref<Mess>& mess : area.NonActive()) graffities.push_back(mess.As<Graffity>());
    }
    return graffities;
}

Ref<Graffity> GraffityLogic::FindUseablGraffityForActor(Vec3 actorPosition,
                                                        const std::function<bool(const Graffity&)>& isFree) const {
    Ref<Graffity> nearest;
    float least = Infinity;
    for (const Ref<Graffity>& graffity : GetAllNonActiveGraffities()) {
        const float distance = Distance(graffity->Owner().Position(), actorPosition);
        // Distance is tested first, so isFree is asked only about graffiti nearer than the best so
        // far. On a tie the earlier one stays: of distances 5, 3 and 3 the second is returned. If
        // none passes, the result is null.
        if (distance >= least || (isFree && !isFree(*graffity))) continue;
        nearest = graffity;
        least = distance;
    }
    return nearest;
}

void GraffityLogic::SpawnGraffity(Ref<Graffity> graffity) {
    if (graffity) Spawn(*graffity);
}

void GraffityLogic::ApplyAreaMaterial(Graffity& graffity) const {
    // The first area that holds the graffito decides; in none, the renderer keeps its material.
    const auto area =
        std::ranges::find_if(_graffityByAreas, [&](const GraffityByArea& each) { return each.Holds(graffity); });
    if (area != _graffityByAreas.end()) graffity.Renderer()->SetSharedMaterial(area->GraffityMaterial());
}

const GraffityPallete* GraffityLogic::GetRandomPallete() const {
    if (_graffityPalletes.empty()) return nullptr;
    // Points into _graffityPalletes, so it holds only while that vector is left unchanged.
    return &Random::Pick(_graffityPalletes);
}

const GraffityPallete& GraffityLogic::GetGraffityPallete(GraffityType type) const {
    const auto found = std::ranges::find(_graffityPalletes, type, &GraffityPallete::graffityType);
    if (found == _graffityPalletes.end()) throw std::invalid_argument(Owner().Name() + " has no such palette");
    return *found;
}

}  // namespace fernwick
