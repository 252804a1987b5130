#pragma once

#include "game/messes/cycle/IPlayerActivityLogic.h"
#include "game/messes/cycle/MessesLogic.h"
#include "game/messes/graffiti/Graffity.h"

namespace fernwick {

class GraffityByArea final : public MessByArea {
public:
    static void Describe(Schema<GraffityByArea>& schema);

    const Asset<Material>& GraffityMaterial() const { return _graffityMaterial; }

private:
    Asset<Material> _graffityMaterial;  ///< Of every graffito in the zone.
};

/// Owns every graffito of the club, and finds graffiti for guests to spray and for tasks to set.
class GraffityLogic final : public MessesLogic, public IPlayerActivityLogic {
public:
    static void Describe(Schema<GraffityLogic>& schema);

    GraffityLogic()
        : MessesLogic({.setupDelay = 0.15f, .highPriority = true, .agesInTutorial = false, .hinted = true}) {}

    /// On show or not.
    const std::vector<Ref<Graffity>>& Graffities() const { return _graffities; }
    std::span<const GraffityByArea> GraffityByAreas() const { return _graffityByAreas; }
    std::vector<Ref<Graffity>> GetAllNonActiveGraffities() const;
    /// The nearest that is not on show, of those that `isFree` lets through when it is given.
    Ref<Graffity> FindUseablGraffityForActor(Vec3 actorPosition,
                                             const std::function<bool(const Graffity&)>& isFree = {}) const;
    /// Throws for a graffito that belongs to no area.
    void SpawnGraffity(Ref<Graffity> graffity);

    /// None when there are none.
    const GraffityPallete* GetRandomPallete() const;
    /// Throws for a type that has no palette.
    const GraffityPallete& GetGraffityPallete(GraffityType type) const;

    /// Gives it the material of its zone, if it lies in one.
    void ApplyAreaMaterial(Graffity& graffity) const;

    void ResetAutoSpawnTimer() override {}

private:
    void Awake() override;
    void OnDestroy() override;
    void OnGraffityPainted() { OnPlayerActivity(); }

    std::vector<GraffityPallete> _graffityPalletes;
    std::vector<GraffityByArea> _graffityByAreas;

    std::vector<Ref<Graffity>> _graffities;
};

}  // namespace fernwick
