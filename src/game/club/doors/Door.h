#pragma once

#include "engine/animation/Animator.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/rendering/IDoorState.h"

namespace fernwick {

/// Opens when the first agent of an allowed kind comes into its area, and closes when the last has gone.
class Door final : public Component, public IDoorState {
public:
    static void Describe(Schema<Door>& schema);

    bool IsOpened() const { return _isOpened; }

    /// A note kept for whoever holds the door shut by taking a kind away. The door itself does not read it.
    bool IsForceLocked() const { return _isForceLocked; }
    void SetForceLocked(bool locked) { _isForceLocked = locked; }

    // These count from the next entry: those who already stand in the area are not looked at again.
    void TryAddAgent(CheckAgentType agentType);
    void TryRemoveAgent(CheckAgentType agentType) { std::erase(_agentTypes, agentType); }

    // These only move the leaves.
    void Open();
    void Close();

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void Start() override { SetOpened(false); }
    void OnDisable() override;
    void OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    bool Allows(CheckAgentType agentType) const { return std::ranges::count(_agentTypes, agentType) > 0; }
    void SetOpened(bool opened);

    std::vector<CheckAgentType> _agentTypes;
    Ref<Animator> _animator;  ///< With the triggers "Open" and "Close".
    Ref<DistanceCheckArea> _checkArea;

    Ref<DistanceCheckSystem> _distanceCheckSystem;

    std::vector<Ref<DistanceCheckAgent>> _agentsInArea;
    bool _isOpened = false;
    bool _isForceLocked = false;
};

}  // namespace fernwick
