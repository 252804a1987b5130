/*
 * Runs the path look-ahead for all registered entities in one batch per physics step. Each step
 * drops dead entities, copies the inputs of the rest into parallel records, runs the job on every
 * record and hands the results back by the same index. Changes to the entity list clear a flag,
 * which makes the next step rebuild the records.
 */
#include "game/actors/locomotion/PathfindingCalculatorService.h"

#include <algorithm>

#include "engine/base/Lists.h"
#include "game/actors/locomotion/PathfindingEntity.h"

namespace fernwick {

Ref<PathfindingCalculatorService> PathfindingCalculatorService::Instance() {
    // The search includes inactive objects and its result is kept; it runs again only while the
    // reference is empty.
    if (!_instance) _instance = FindComponent<PathfindingCalculatorService>(Inactive::Include);
    return _instance;
}

void PathfindingCalculatorService::Awake() {
    // The lookup may already have found another instance, in which case this one destroys its
    // whole owner object.
    if (Instance() && Instance().Get() != this) {
        Log::Warning("The scene has a PathfindingCalculatorService already; {} goes", Owner().Path());
        Owner().Destroy();
        return;
    }
    _instance = Ref(this);
}

void PathfindingCalculatorService::RegisterEntity(PathfindingEntity& entity) {
    if (Contains(_entities, &entity, &Ref<PathfindingEntity>::Get)) return;
    _entities.emplace_back(&entity);
    _jobsInitialized = false;
}

void PathfindingCalculatorService::UnregisterEntity(PathfindingEntity& entity) {
    if (std::erase_if(_entities, [&](const Ref<PathfindingEntity>& listed) { return listed.Get() == &entity; })) {
        _jobsInitialized = false;
    }
}

void PathfindingCalculatorService::FixedUpdate() {
    // A walker destroyed without being disabled leaves an empty place.
    if (std::erase_if(_entities, [](const Ref<PathfindingEntity>& entity) { return !entity; }))
        _jobsInitialized = false;
    // With no path held anywhere the step ends here, and entities keep their last results.
    if (!AnyEntityHoldsAPath() || !PrepareData()) return;

    const PathfindingJob job{_entityDataArray};
    for (int i = 0; i < int(_entityDataArray.size()); ++i) job.Run(i);

    // The records point straight into the entities' own points, so claims are released only after
    // the last job has read them.
    for (const auto& entity : _entities) entity->ReleasePathClaim();
    for (size_t i = 0; i < _entities.size(); ++i) {
        const PathfindingEntityData& data = _entityDataArray[i];
        _entities[i]->SetPathfindingResults(data.nearestPoint, data.nearestSegmentIndex, data.avangardPoint);
    }
}

bool PathfindingCalculatorService::AnyEntityHoldsAPath() const {
    return std::ranges::any_of(_entities, [](const auto& entity) { return entity->GetPathLength() > 0; });
}

bool PathfindingCalculatorService::PrepareData() {
    if (!_jobsInitialized || _entityDataArray.size() != _entities.size()) {
        _entityDataArray.assign(_entities.size(), {});
        _jobsInitialized = true;
    }
    if (_entityDataArray.empty()) return false;
    for (size_t i = 0; i < _entities.size(); ++i) {
        const PathfindingEntity& entity = *_entities[i];
        PathfindingEntityData& data = _entityDataArray[i];
        std::span<const Vec3> points;
        // An entity can report a path yet have no points; its record then gets length 0 and a null
        // pointer.
        const bool hasPoints = entity.GetPathPoints(points) && !points.empty();
        data = {.position = entity.GetPosition(),
                .target = entity.GetTarget(),
                .targetDistance = entity.GetTargetDistance(),
                .pathLength = hasPoints ? int(points.size()) : 0,
                .pathPoints = hasPoints ? points.data() : nullptr};
    }
    return true;
}

}  // namespace fernwick
