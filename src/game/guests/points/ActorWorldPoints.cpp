/*
 * Keeps a list of actor and point pairs as the one record of who holds what, and answers searches
 * over point lists set up in the scene. The Take methods run a search and pass its result to
 * TakePoint, which checks the list, adds the pair and notes the point in the actor's
 * LastStayPoint. ReleasePoint removes the pair but leaves that note, so ReserveLastPoint can get
 * the same place back for a later state. Spawn points stand apart: they are rationed by time
 * stamps and not by holders. Awake sizes the shared lists before use.
 */
#include "game/guests/points/ActorWorldPoints.h"

#include "engine/base/Random.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "game/actors/framework/Actor.h"

namespace fernwick {

void AreaPointsPack::Describe(Schema<AreaPointsPack>& schema) {
    schema.Field("areType", &AreaPointsPack::areType).Field("points", &AreaPointsPack::points);
}

void TypePointsPack::Describe(Schema<TypePointsPack>& schema) {
    schema.Field("pointType", &TypePointsPack::pointType).Field("points", &TypePointsPack::points);
}

// The holder list, the time stamps and the two scratch lists are not described here, because Awake
// or the searches fill them at run time.
void ActorWorldPoints::Describe(Schema<ActorWorldPoints>& schema) {
    schema.Field("spawnPointCooldown", &ActorWorldPoints::_spawnPointCooldown)
        .Field("spawnPoints", &ActorWorldPoints::_spawnPoints)
        .Field("observePoints", &ActorWorldPoints::_observePoints)
        .Field("areaPointsPack", &ActorWorldPoints::areaPointsPack)
        .Field("typePointsPack", &ActorWorldPoints::typePointsPack);
}

void ActorWorldPoints::Awake() {
    // A stamp of 0 counts as a use at time 0, so with a cooldown of 5 a point is refused at clock
    // time 3 and given at 5.
    _spawnLastTime.assign(_spawnPoints.size(), 0.0);
    _busyPoints.clear();
    // Each point is held by one actor at most, so that taking one never needs new memory.
    size_t points = _spawnPoints.size() + _observePoints.size();
    for (const AreaPointsPack& pack : areaPointsPack) points += pack.points.size();
    for (const TypePointsPack& pack : typePointsPack) points += pack.points.size();
    _busyPoints.reserve(points);
}

// Compares actors by address. Adding or removing a holder can invalidate the iterator, so use it
// at once and do not store it.
std::vector<std::pair<const Actor*, Ref<SceneObject>>>::iterator ActorWorldPoints::HolderOf(const Actor& actor) {
    return std::ranges::find(_busyPoints, &actor, &std::pair<const Actor*, Ref<SceneObject>>::first);
}

Ref<SceneObject> ActorWorldPoints::TakePoint(Actor& actor, Ref<SceneObject> point) {
    // This also refuses the actor's own held point, and does so without the error logged below for
    // an actor that wants a second one.
    if (!point || IsPointBussy(point.Get())) return nullptr;
    if (const auto held = HolderOf(actor); held != _busyPoints.end()) {
        Log::Error("{} already holds {} among the world points", actor.Owner().Path(),
                   held->second ? held->second->Path() : std::string("a lost point"));
        return nullptr;
    }
    // The pair and the actor's note are written together and only after all checks, so a refused
    // take leaves both as they were.
    _busyPoints.emplace_back(&actor, point);
    actor.SetTemp(ActorTempValues::LastStayPoint, point);
    return point;
}

void ActorWorldPoints::ReleasePoint(Actor& actor) {
    // The last pair fills the gap, which avoids shifting the rest: releasing A from A, B, C leaves
    // C, B. The order of holders therefore means nothing. An actor that holds nothing passes
    // through unharmed, so releasing twice is fine.
    if (const auto held = HolderOf(actor); held != _busyPoints.end()) {
        *held = std::move(_busyPoints.back());
        _busyPoints.pop_back();
    }
}

bool ActorWorldPoints::IsPointBussy(const SceneObject* point) const {
    // An empty point must not match a pair whose own point has gone, since both would compare as
    // null.
    if (!point) return false;
    return std::ranges::any_of(_busyPoints, [point](const auto& entry) { return entry.second.Get() == point; });
}

Ref<SceneObject> ActorWorldPoints::HeldPoint(const Actor& actor) const {
    // Searches by itself because HolderOf is not const.
    const auto found = std::ranges::find(_busyPoints, &actor, &std::pair<const Actor*, Ref<SceneObject>>::first);
    return found != _busyPoints.end() ? found->second : nullptr;
}

Ref<SceneObject> ActorWorldPoints::TakeLastPoint(Actor& actor) {
    return TakePoint(actor, actor.GetTemp<Ref<SceneObject>>(ActorTempValues::LastStayPoint));
}

void ActorWorldPoints::ReserveLastPoint(Actor& actor) {
    // Checking for a held point first keeps TakePoint from logging an error when the actor has
    // kept its place.
    if (HolderOf(actor) == _busyPoints.end() && actor.GetTemp<Ref<SceneObject>>(ActorTempValues::LastStayPoint)) {
        TakeLastPoint(actor);
    }
}

Ref<SceneObject> ActorWorldPoints::TakeObservePoint(Actor& actor, std::span<const AreaZoneType> areaTypes) {
    // No areas means no restriction: the choice is then made from the general observe points, not
    // from the area packs.
    return TakePoint(actor, areaTypes.empty() ? GetObservePoint(&actor) : GetObservePointFromAreas(&actor, areaTypes));
}

Ref<SceneObject> ActorWorldPoints::TakeTypePoint(Actor& actor, WorldPointType pointType) {
    return TakePoint(actor, GetPointByType(&actor, pointType));
}

Ref<SceneObject> ActorWorldPoints::TakeNearestTypePoint(Actor& actor, WorldPointType pointType, Vec3 point) {
    const TypePointsPack* pack = FindTypePack(pointType);
    // A missing pack is logged here, whereas TakeTypePoint just comes back empty.
    if (!pack) {
        Log::Error("{} has no points of the type {}", Owner().Path(), int(pointType));
        return nullptr;
    }
    float distanceSqr = 0;
    return TakePoint(actor, GetNearestPoint(point, pack->points, distanceSqr));
}

Ref<SceneObject> ActorWorldPoints::TakeNearestObservePoint(Actor& actor, Vec3 point) {
    float distanceSqr = 0;
    return TakePoint(actor, GetNearestPoint(point, _observePoints, distanceSqr));
}

// Starts at a random index and walks round the list once, so a free point is found whenever there
// is one. The choice is not even: of four points with 0 and 1 held, starts 0, 1 and 2 all lead to
// point 2, and only start 3 gives point 3.
Ref<SceneObject> ActorWorldPoints::RandomFree(std::span<const Ref<SceneObject>> candidates) const {
    const int count = int(candidates.size());
    const int start = count > 0 ? Random::Range(0, count) : 0;
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject>& point = candidates[(start + i) % count];
        if (!IsPointBussy(point.Get())) return point;
    }
    return nullptr;
}

Ref<SceneObject> ActorWorldPoints::GetObservePoint(const Actor*) { return RandomFree(_observePoints); }

Ref<SceneObject> ActorWorldPoints::GetObservePointFromAreas(const Actor*, std::span<const AreaZoneType> areaTypes) {
    // The scratch list is reused between calls to save allocations. An area without a pack adds
    // nothing, and an area named twice adds its points twice, which raises their chance.
    _tempObservePoints.clear();
    for (const AreaZoneType area : areaTypes) {
        const auto pack = std::ranges::find_if(areaPointsPack, [area](const auto& p) { return p.areType == area; });
        if (pack != areaPointsPack.end()) {
            _tempObservePoints.insert(_tempObservePoints.end(), pack->points.begin(), pack->points.end());
        }
    }
    return RandomFree(_tempObservePoints);
}

// The result points into typePointsPack, so it lasts only while that vector is left unchanged.
const TypePointsPack* ActorWorldPoints::FindTypePack(WorldPointType pointType) const {
    const auto pack =
        std::ranges::find_if(typePointsPack, [pointType](const auto& p) { return p.pointType == pointType; });
    return pack != typePointsPack.end() ? &*pack : nullptr;
}

Ref<SceneObject> ActorWorldPoints::GetPointByType(const Actor* actor, WorldPointType pointType) {
    // Performers are placed by distance to the stage; the other types get a random free point.
    if (pointType == WorldPointType::ScenePerformance) return GetSmartPointByType(actor, pointType);
    const TypePointsPack* pack = FindTypePack(pointType);
    return pack ? RandomFree(pack->points) : nullptr;
}

Ref<SceneObject> ActorWorldPoints::GetSmartPointByType(const Actor*, WorldPointType pointType) {
    const TypePointsPack* pack = FindTypePack(pointType);
    if (!pack || pack->points.empty()) return nullptr;
    Vec3 center{};
    const bool hasStage = TryGetStageCenter(center);
    _availablePoints.clear();
    // Free points are gathered first, so that the random choice without a stage cannot land on a
    // held one.
    for (const Ref<SceneObject>& point : pack->points) {
        if (!IsPointBussy(point.Get())) _availablePoints.push_back(point);
    }
    if (_availablePoints.empty()) return nullptr;
    if (!hasStage) return Random::Pick(_availablePoints);
    float nearest = 0;
    return GetNearestPoint(center, _availablePoints, nearest);
}

// Compares squared distances, which order the same as real ones: 3 and 5 become 9 and 25. Of two
// equally near points the earlier wins. When nothing is free the result is empty and the distance
// stays at the largest float.
Ref<SceneObject> ActorWorldPoints::GetNearestPoint(Vec3 point, std::span<const Ref<SceneObject>> points,
                                                   float& nearestDistanceSqr) const {
    nearestDistanceSqr = std::numeric_limits<float>::max();
    Ref<SceneObject> nearest;
    for (const Ref<SceneObject>& candidate : points) {
        if (!candidate || IsPointBussy(candidate.Get())) continue;
        const float distanceSqr = DistanceSquared(candidate->Position(), point);
        if (distanceSqr < nearestDistanceSqr) {
            nearestDistanceSqr = distanceSqr;
            nearest = candidate;
        }
    }
    return nearest;
}

int ActorWorldPoints::CountFreePoints(WorldPointType pointType) const {
    const TypePointsPack* pack = FindTypePack(pointType);
    if (!pack) return 0;
    return int(std::ranges::count_if(pack->points, [this](const auto& p) { return !IsPointBussy(p.Get()); }));
}

// The first microphone spot stands for the stage's center; later ones in the pack are ignored. On
// failure the center is left at zero, so check the result before using it.
bool ActorWorldPoints::TryGetStageCenter(Vec3& center) const {
    center = Vec3{};
    const TypePointsPack* pack = FindTypePack(WorldPointType::MicrophoneSpot);
    if (!pack || pack->points.empty() || !pack->points.front()) return false;
    center = pack->points.front()->Position();
    return true;
}

// The span looks into the pack's own vector and copies nothing, so it must not outlive a change to
// the packs. Held points are included.
std::span<const Ref<SceneObject>> ActorWorldPoints::FindTypePoints(WorldPointType pointType) const {
    const TypePointsPack* pack = FindTypePack(pointType);
    return pack ? std::span<const Ref<SceneObject>>(pack->points) : std::span<const Ref<SceneObject>>();
}

std::span<const Ref<SceneObject>> ActorWorldPoints::FindAreaPoints(AreaZoneType areaType) const {
    const auto pack = std::ranges::find_if(areaPointsPack, [areaType](const auto& p) { return p.areType == areaType; });
    return pack != areaPointsPack.end() ? std::span<const Ref<SceneObject>>(pack->points)
                                        : std::span<const Ref<SceneObject>>();
}

Ref<SceneObject> ActorWorldPoints::GetSpawnPoint() {
    const int count = int(_spawnPoints.size());
    if (count == 0) return nullptr;
    // Gives each spawn point a stamp even if the list has changed size since Awake; points added
    // this way start at 0.
    _spawnLastTime.resize(_spawnPoints.size(), 0.0);
    const double now = Time::Now();
    const int start = Random::Range(0, count);
    for (int i = 0; i < count; ++i) {
        const int index = (start + i) % count;
        // Tries the points in turn from a random start: with three points and start 2 the order is
        // 2, 0, 1. Only the chosen point is stamped, and when all are still resting the caller
        // gets nothing and has to ask again later.
        if (now - _spawnLastTime[index] >= _spawnPointCooldown) {
            _spawnLastTime[index] = now;
            return _spawnPoints[index];
        }
    }
    return nullptr;
}

// Leaving ignores the cooldown and leaves the stamps alone, so it never delays the next arrival.
Ref<SceneObject> ActorWorldPoints::GetDespawnPoint() const {
    if (_spawnPoints.empty()) {
        Log::Error("{} has no spawn points", Owner().Path());
        return nullptr;
    }
    return Random::Pick(_spawnPoints);
}

void ActorWorldPoints::ChangeVisualStatePoints(bool state) {
    // Points that are gone or carry no MeshRenderer are passed over. Area packs are not visited,
    // so their markers change only where the same objects are also observe or typed points.
    const auto show = [state](const Ref<SceneObject>& point) {
        if (!point) return;
        if (const Ref<MeshRenderer> marker = point->GetComponent<MeshRenderer>()) marker->SetEnabled(state);
    };
    std::ranges::for_each(_observePoints, show);
    for (const TypePointsPack& pack : typePointsPack) std::ranges::for_each(pack.points, show);
}

}  // namespace fernwick
