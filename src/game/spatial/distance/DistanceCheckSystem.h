#pragma once

#include "engine/jobs/JobHandle.h"
#include "game/spatial/distance/AreaOccupancy.h"
#include "game/spatial/distance/DistanceCheckEvents.h"
#include "game/spatial/distance/ElementRoster.h"

namespace fernwick {

/// Finds which agents are in which areas. Positions are taken early in a frame, workers compare them while the frame
/// is drawn, and the changes are published at the start of the next: area by area, arrivals before departures.
/// Whether a result stands is settled when the frame has been drawn, but it is waited for only when it is published,
/// so a worker that loses its core late in the job holds up nobody at the frame's end.
class DistanceCheckSystem final : public Component, public DistanceCheckEvents {
public:
    static void Describe(Schema<DistanceCheckSystem>& schema);

    // These only queue the change. It is made after the next publication, or just before the workers start.
    void RegisterAgent(DistanceCheckAgent& agent) { _changedSinceScheduling |= _agents.Request(agent, true); }
    void UnregisterAgent(DistanceCheckAgent& agent) { _changedSinceScheduling |= _agents.Request(agent, false); }
    void RegisterArea(DistanceCheckArea& area) { _changedSinceScheduling |= _areas.Request(area, true); }
    void UnregisterArea(DistanceCheckArea& area) { _changedSinceScheduling |= _areas.Request(area, false); }

    bool IsSystemReady() const { return _isSystemReady; }
    /// Whether the workers have run at least once.
    bool IsDistanceCalculated() const { return _isDistanceCalculated; }

    /// Waits for the workers. Their result is also dropped if anybody joined or left after they started and before
    /// the frame was drawn.
    void CheckAgentsUpdateJobStatus(bool dropResult);
    /// Stops the checks for good.
    void PrepareForUnLoad();

    /// Whether the agent with this index is in any area.
    bool CheckObject(int agentIndex) const { return !FindIndex(agentIndex).empty(); }
    /// The indices of all agents in the first area that holds this one.
    std::span<const int> FindIndex(int agentIndex) const;

    // For debugging: each writes a report to the log.
    void ValidateRegistrations() const;
    static void FindGameZoneAreasOfFunction(AreaFunction function);
    static void FindAgentOfType(CheckAgentType agentType);

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void PostLateUpdate();

    /// Decides, once for each run of the workers, whether their result stands; whoever joins or leaves later waits
    /// for the next run.
    void SettleResult();
    /// Schedules the workers' chain: the tree, then every area's query and comparison.
    void DoJob();
    /// Publishes the changes that the last chain found.
    void SortJobResult();
    void ProcessElementChanges();
    void RemoveAgent(int index);
    void AddArea(const DistanceCheckArea& area);
    void RemoveArea(int index);
    void UpdatePositions();

    bool _isNeedCentersUpdate = true;  ///< Without it, an area stays where it was when it joined.

    ElementRoster<DistanceCheckAgent> _agents;
    ElementRoster<DistanceCheckArea> _areas;

    // Parallel to the rosters, and the workers' own while they run.
    std::vector<Vec3> _agentsPositions;
    /// Each agent's object, so that taking the positions reads the agents themselves no more than their ids.
    std::vector<const SceneObject*> _agentsObjects;
    std::vector<AreaOccupancy> _occupancies;
    KdTree _tree;

    JobHandle _chain;
    bool _changedSinceScheduling = false;
    bool _isResultSettled = false;
    bool _keepsResult = false;
    bool _hasResult = false;
    bool _isSystemReady = false;
    bool _isDistanceCalculated = false;
};

}  // namespace fernwick
