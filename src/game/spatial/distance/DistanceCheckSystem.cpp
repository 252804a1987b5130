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
    if (std::exchange(_hasResult, false)) Publish();
    ProcessElementChanges();
    UpdatePositions();
}

void DistanceCheckSystem::PostLateUpdate() {
    if (!_isSystemReady) return;
    // Nothing is in flight when this frame's step has run; should it not have, the workers end before their lists
    // and the tree are touched.
    CheckAgentsUpdateJobStatus(false);
    ProcessElementChanges();
    for (int i = 0; i < _areas.Count() && _isNeedCentersUpdate; ++i)
        _occupancies[i].shape = QueryBatchParams::Of(*_areas[i]);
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

    constexpr int AreasPerBatch = 16;
    const JobHandle rebuild = Jobs::Schedule([this] { _tree.Rebuild(_agentsPositions); });
    _chain = Jobs::ParallelFor(
        _areas.Count(), AreasPerBatch, [this](int area) { _occupancies[area].Measure(_tree); }, rebuild);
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

void DistanceCheckSystem::Publish() {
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
    for (int i = 0; i < _agents.Count(); ++i) {
        if (_agents[i]) _agentsPositions[i] = _agentsObjects[i]->Position();
    }
}

std::span<const int> DistanceCheckSystem::FindIndex(int agentIndex) const {
    for (const AreaOccupancy& occupancy : _occupancies) {
        if (occupancy.WasPublishedInside(agentIndex)) return occupancy.PreviousDetectedAgentsResultsList;
    }
    return {};
}

}  // namespace fernwick
