#pragma once

#include <utility>

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/guests/points/WorldPointType.h"

namespace fernwick {

class Actor;

/// Observe points of one area of the club.
struct AreaPointsPack {
    static void Describe(Schema<AreaPointsPack>& schema);

    AreaZoneType areType;
    std::vector<Ref<SceneObject>> points;
};

/// The points of one activity.
struct TypePointsPack {
    static void Describe(Schema<TypePointsPack>& schema);

    WorldPointType pointType = WorldPointType::Poop;
    std::vector<Ref<SceneObject>> points;
};

/// The places that actors walk to, and who holds which. An actor takes a point while it uses it and gives it back
/// when it is done; nobody else can take a point that is held, and an actor holds at most one. Searches only look;
/// taking is what reserves, so two actors that found the same point cannot both have it. Of several packs of one
/// type or area only the first counts.
class ActorWorldPoints final : public Component {
public:
    static void Describe(Schema<ActorWorldPoints>& schema);

    /// Empty when the point is empty, gone or held by anyone, the asking actor included.
    Ref<SceneObject> TakePoint(Actor& actor, Ref<SceneObject> point);
    void ReleasePoint(Actor& actor);
    bool IsPointBussy(const SceneObject* point) const;
    /// The point that the actor holds, if any.
    Ref<SceneObject> HeldPoint(const Actor& actor) const;
    Ref<SceneObject> TakeLastPoint(Actor& actor);
    /// Takes the actor's last point again when it holds none; a point that somebody else took meanwhile stays theirs.
    void ReserveLastPoint(Actor& actor);
    Ref<SceneObject> TakeObservePoint(Actor& actor, std::span<const AreaZoneType> areaTypes);
    Ref<SceneObject> TakeTypePoint(Actor& actor, WorldPointType pointType);
    Ref<SceneObject> TakeNearestTypePoint(Actor& actor, WorldPointType pointType, Vec3 point);
    Ref<SceneObject> TakeNearestObservePoint(Actor& actor, Vec3 point);

    Ref<SceneObject> GetObservePoint(const Actor* actor);
    Ref<SceneObject> GetObservePointFromAreas(const Actor* actor, std::span<const AreaZoneType> areaTypes);
    Ref<SceneObject> GetPointByType(const Actor* actor, WorldPointType pointType);
    /// The free point of the type nearest to the stage, or any free one when there is no stage.
    Ref<SceneObject> GetSmartPointByType(const Actor* actor, WorldPointType pointType);
    Ref<SceneObject> GetNearestPoint(Vec3 point, std::span<const Ref<SceneObject>> points,
                                     float& nearestDistanceSqr) const;
    int CountFreePoints(WorldPointType pointType) const;
    bool TryGetStageCenter(Vec3& center) const;
    /// Empty when no pack has the type or area.
    std::span<const Ref<SceneObject>> FindTypePoints(WorldPointType pointType) const;
    std::span<const Ref<SceneObject>> FindAreaPoints(AreaZoneType areaType) const;
    /// A spawn point that has rested its cooldown, which starts again.
    Ref<SceneObject> GetSpawnPoint();
    Ref<SceneObject> GetDespawnPoint() const;
    const std::vector<Ref<SceneObject>>& ObservePoints() const { return _observePoints; }
    const std::vector<TypePointsPack>& TypePointsPacks() const { return typePointsPack; }
    /// Shows or hides the markers of the observe and typed points.
    void ChangeVisualStatePoints(bool state);

private:
    void Awake() override;
    const TypePointsPack* FindTypePack(WorldPointType pointType) const;
    Ref<SceneObject> RandomFree(std::span<const Ref<SceneObject>> candidates) const;
    std::vector<std::pair<const Actor*, Ref<SceneObject>>>::iterator HolderOf(const Actor& actor);

    float _spawnPointCooldown = 5;  ///< Seconds between two uses of one spawn point.
    std::vector<Ref<SceneObject>> _spawnPoints;
    std::vector<Ref<SceneObject>> _observePoints;  ///< Where guests stand and watch, all over the club.
    std::vector<AreaPointsPack> areaPointsPack;
    std::vector<TypePointsPack> typePointsPack;

    std::vector<double> _spawnLastTime;
    std::vector<std::pair<const Actor*, Ref<SceneObject>>> _busyPoints;  ///< Room for every point to be held.
    std::vector<Ref<SceneObject>> _tempObservePoints;
    std::vector<Ref<SceneObject>> _availablePoints;
};

}  // namespace fernwick
