#pragma once

#include "game/messes/cycle/IPlayerActivityLogic.h"
#include "game/messes/cycle/MessesLogic.h"
#include "game/messes/dirt/Dirt.h"

namespace fernwick {

class DirtByArea final : public MessByArea {
public:
    static void Describe(Schema<DirtByArea>& schema);

    /// Takes a cleaned stain back for a task that found no other: it is dirty again at once, and off show, for the
    /// task to spawn.
    void ReclaimDirt(Dirt& dirt) { Reclaim(dirt); }
};

/// Owns every stain of the club, and finds stains for guests to make and for tasks to set. Those searches see only
/// stains that lie below the height 0, which is to say on the floor.
class DirtsLogic final : public MessesLogic, public IPlayerActivityLogic {
public:
    static void Describe(Schema<DirtsLogic>& schema);

    DirtsLogic()
        : MessesLogic({.setupDelay = 0.14f,
                       .highPriority = true,
                       .agesInTutorial = false,
                       .hidesStrays = true,
                       .hinted = true}) {}

    /// On show or not.
    const std::vector<Ref<Dirt>>& Dirts() const { return _dirts; }
    std::span<const DirtByArea> DirtByAreas() const { return _dirtByAreas; }
    std::vector<Ref<Dirt>> GetAllNonActiveDirts() const;
    /// Throws for a zone that has no area.
    std::vector<Ref<Dirt>> GetNonActiveDirtsInAreas(std::span<const AreaZoneType> zones) const;

    /// The nearest that is not on show, of those that `isFree` lets through when it is given. The searches look only
    /// in the areas of `rooms`, when it is given.
    Ref<Dirt> FindUseableDirtForActor(Vec3 actorPosition, DirtType dirtType,
                                      const std::function<bool(const Dirt&)>& isFree = {},
                                      std::span<const AreaZoneType> rooms = {}) const;
    Ref<Dirt> FindNearestActiveDirt(Vec3 actorPosition, DirtType dirtType, bool isCleared,
                                    std::span<const AreaZoneType> rooms = {}) const;
    /// A hidden one, or else a dirty one, or else a cleaned one, which is dirty again at once. Spawn it next. With
    /// `rooms` given, one in those rooms comes first, hidden or not, and the others only when they have none.
    Ref<Dirt> FindOrReclaimDirtForActor(Vec3 actorPosition, DirtType dirtType,
                                        std::span<const AreaZoneType> rooms = {});
    /// Throws for a stain that belongs to no area.
    void SpawnDirt(Ref<Dirt> dirt);

    void ResetAutoSpawnTimer() override {}

private:
    void Awake() override;
    Ref<Dirt> FindOrReclaimIn(Vec3 actorPosition, DirtType dirtType, std::span<const AreaZoneType> rooms);

    std::vector<DirtByArea> _dirtByAreas;

    std::vector<Ref<Dirt>> _dirts;
};

}  // namespace fernwick
