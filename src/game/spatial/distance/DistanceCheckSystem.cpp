#include "game/spatial/distance/DistanceCheckSystem.h"

#include "engine/jobs/Jobs.h"
#include "engine/scene/FrameLoop.h"
#include "game/spatial/distance/ContainerPool.h"
#include "game/spatial/distance/GameLoop.h"

namespace fernwick {
namespace {

/// Agents that an area's lists have room for from the start.
constexpr int MostAgentsInHand = 256;
/// Areas that can be switched on beyond those there at the start before an area's lists take new memory: rooms,
/// fixtures and guests switch theirs on and off all evening.
constexpr int SpareAreas = 32;
constexpr int ListsPerArea = 4;
/// More areas than the club has switched on at once.
constexpr size_t RoomForAreas = 1024;

/// Takes the agents' positions, the points of the tree.
struct CopyTransformsToFloat3Job {
    std::span<Vec3> Points;

    void Execute(int index, const SceneObject& transform) const { Points[index] = transform.Position(); }
};

/// Takes each area's shape from its object.
struct DistanceAreasUpdateJob {
    std::span<AreaOccupancy> queryBatchParams;

    void Execute(int index, const DistanceCheckArea& area) const {
        queryBatchParams[index].shape = QueryBatchParams::Of(area);
    }
};

/// Finds who is inside each area of a range.
struct QueryAnyFormBatchJob {
    const KdTree& tree;
    std::span<AreaOccupancy> Results;

    void Execute(int startIndex, int count) const {
        for (int i = startIndex; i < startIndex + count; ++i) Results[i].Query(tree);
    }
};

/// Compares what an area holds with what was published.
struct DistanceSortJob {
    std::span<AreaOccupancy> results;

    void Execute(int index) const { results[index].FindChanges(); }
};

}  // namespace

void DistanceCheckSystem::Describe(Schema<DistanceCheckSystem>& schema) {
    schema.ExecutionOrder(-999).Field("isNeedCentersUpdate", &DistanceCheckSystem::_isNeedCentersUpdate);
}

void DistanceCheckSystem::Awake() {
    _isSystemReady = true;
    _occupancies.reserve(RoomForAreas);
    for (int i = 0; i < SpareAreas * ListsPerArea; ++i) NativeListPool<int>::CreateArray(MostAgentsInHand);
    GameLoop::OnFrameEnd().Add(this, &DistanceCheckSystem::PostLateUpdate);
    FrameLoop::Insert(Phase::EndRender, "DistanceCheckSystem", this, [this] { SettleResult(); });
}

void DistanceCheckSystem::OnDestroy() {
    PrepareForUnLoad();
    NativeListPool<int>::DisposeAll();
}

void DistanceCheckSystem::PrepareForUnLoad() {
    CheckAgentsUpdateJobStatus(true);
    _isSystemReady = false;
}

void DistanceCheckSystem::Update() {
    if (!_isSystemReady) return;
    CheckAgentsUpdateJobStatus(false);
    if (std::exchange(_hasResult, false)) SortJobResult();
    ProcessElementChanges();
    UpdatePositions();
}

void DistanceCheckSystem::PostLateUpdate() {
    if (!_isSystemReady) return;
    // Nothing is in flight when this frame's step has run; should it not have, the workers end before their lists
    // and the tree are touched.
    CheckAgentsUpdateJobStatus(false);
    ProcessElementChanges();
    const DistanceAreasUpdateJob refresh{_occupancies};
    for (int i = 0; i < _areas.Count() && _isNeedCentersUpdate; ++i) refresh.Execute(i, *_areas[i]);
    // The workers fill the areas' lists, so the room for twice as many as are in an area now is made here. It at
    // least doubles, so that an area that meets one more agent every frame, as one carried through the hall does,
    // takes new room only now and then.
    for (AreaOccupancy& occupancy : _occupancies) {
        const size_t room = 2 * occupancy.PreviousDetectedAgentsResultsList.size();
        if (occupancy.DetectedAgentsResults.capacity() >= room) continue;
        const size_t grown = Max(room, 2 * occupancy.DetectedAgentsResults.capacity());
        for (std::vector<int>* list : {&occupancy.DetectedAgentsResults, &occupancy.PreviousDetectedAgentsResultsList,
                                       &occupancy.InArea, &occupancy.LeaveArea})
            list->reserve(grown);
    }
    DoJob();
}

void DistanceCheckSystem::DoJob() {
    constexpr int AreasPerBatch = 16;
    const JobHandle rebuild = Jobs::Schedule([this] { _tree.Rebuild(_agentsPositions); });
    const QueryAnyFormBatchJob query{_tree, _occupancies};
    const DistanceSortJob sort{_occupancies};
    _chain = Jobs::ParallelFor(
        _areas.Count(), AreasPerBatch,
        [query, sort](int area) {
            query.Execute(area, 1);
            sort.Execute(area);
        },
        rebuild);
    Jobs::Kick();
    _changedSinceScheduling = false;
    _isResultSettled = false;
    _isDistanceCalculated = true;
}

void DistanceCheckSystem::SettleResult() {
    if (_chain.IsEmpty() || _isResultSettled) return;
    _isResultSettled = true;
    _keepsResult = !_changedSinceScheduling;
}

void DistanceCheckSystem::CheckAgentsUpdateJobStatus(bool dropResult) {
    if (!_chain.IsEmpty()) {
        SettleResult();
        std::exchange(_chain, {}).Complete();
        _hasResult = _keepsResult;
    }
    if (dropResult) _hasResult = false;
}

void DistanceCheckSystem::SortJobResult() {
    for (int i = 0; i < _areas.Count(); ++i) {
        AreaOccupancy& occupancy = _occupancies[i];
        DistanceCheckArea* area = _areas[i];
        if (!area || !occupancy.IsChanged()) continue;
        for (const int index : occupancy.InArea) {
            if (DistanceCheckAgent* agent = _agents[index]) FireInAreaEvent(*agent, *area);
        }
        for (const int index : occupancy.LeaveArea) {
            if (DistanceCheckAgent* agent = _agents[index]) FireLeaveAreaEvent(*agent, *area);
        }
        occupancy.PreviousDetectedAgentsResultsList = occupancy.DetectedAgentsResults;
    }
}

void DistanceCheckSystem::ProcessElementChanges() {
    if (!_agents.HasRequests() && !_areas.HasRequests()) return;
    CheckAgentsUpdateJobStatus(true);

    // Agents go first: those who hear them leave may switch anything else on or off.
    _agents.ApplyRemovals([this](int index) { RemoveAgent(index); });
    _areas.ApplyRemovals([this](int index) { RemoveArea(index); });
    _agents.ApplyAdditions([this](DistanceCheckAgent& agent) {
        _agentsPositions.push_back(agent.Owner().Position());
        _agentsObjects.push_back(&agent.Owner());
    });
    _areas.ApplyAdditions([this](DistanceCheckArea& area) { AddArea(area); });
}

void DistanceCheckSystem::RemoveAgent(int index) {
    DistanceCheckAgent* agent = _agents[index];
    for (int i = 0; i < _areas.Count() && agent; ++i) {
        if (_areas[i] && _occupancies[i].WasPublishedInside(index)) FireLeaveAreaEvent(*agent, *_areas[i]);
    }
    for (AreaOccupancy& occupancy : _occupancies) occupancy.RemoveAgent(index, _agents.Count() - 1);
    RemoveAtSwapBack(_agentsPositions, index);
    RemoveAtSwapBack(_agentsObjects, index);
}

void DistanceCheckSystem::AddArea(const DistanceCheckArea& area) {
    // A list handed back elsewhere may have less room: the workers that fill these must find it there.
    const auto claim = [] {
        std::vector<int> list = NativeListPool<int>::ClaimArray(MostAgentsInHand);
        list.reserve(MostAgentsInHand);
        return list;
    };
    _occupancies.push_back({QueryBatchParams::Of(area), claim(), claim(), claim(), claim()});
}

void DistanceCheckSystem::RemoveArea(int index) {
    auto& [shape, DetectedAgentsResults, PreviousDetectedAgentsResultsList, InArea, LeaveArea] = _occupancies[index];
    for (std::vector<int>* list : {&DetectedAgentsResults, &PreviousDetectedAgentsResultsList, &InArea, &LeaveArea}) {
        NativeListPool<int>::ReleaseArray(std::move(*list));
    }
    RemoveAtSwapBack(_occupancies, index);
}

void DistanceCheckSystem::UpdatePositions() {
    // One destroyed while it is still listed keeps its last place until it leaves.
    const CopyTransformsToFloat3Job copy{_agentsPositions};
    for (int i = 0; i < _agents.Count(); ++i) {
        if (_agents[i]) copy.Execute(i, *_agentsObjects[i]);
    }
}

std::span<const int> DistanceCheckSystem::FindIndex(int agentIndex) const {
    for (const AreaOccupancy& occupancy : _occupancies) {
        if (occupancy.WasPublishedInside(agentIndex)) return occupancy.PreviousDetectedAgentsResultsList;
    }
    return {};
}

}  // namespace fernwick
