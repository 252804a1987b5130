#pragma once

#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/rendering/IDoorState.h"
#include "game/spatial/rendering/RenderingGroupCondition.h"

namespace fernwick {

/// Holds while the doors on the way are open, and the player stands in one of its zones and faces its target.
/// A subclass names the doors and the target.
class RoomRenderingGroupCondition : public RenderingGroupCondition {
public:
    static void Describe(Schema<RoomRenderingGroupCondition>& schema);

protected:
    Ref<IDoorState> _door;
    Ref<IDoorState> _outerDoor;  ///< A second one to look through, if there is one.
    Ref<SceneObject> _lookTarget;

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float delta) override;

    void OnAgentEnterArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgenLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnDoorStateChanged(bool open) { _isDoorOpen = open; }
    void OnOuterDoorStateChanged(bool open) { _isOuterDoorOpen = open; }
    bool CheckForCorrectAreas() const { return !_playerAreas.empty(); }
    bool CheckForCorrectLook() const;

    std::vector<AreaZoneType> _checkAreas;  ///< The zones from which the room can be seen.
    float _correctLookThreshold = 0.1f;     ///< The cosine of the widest angle that still counts as facing.

    Ref<DistanceCheckSystem> _distanceCheckSystem;

    Ref<DistanceCheckAgent> _playerAgent;
    CheckAgentType _playerType;
    std::vector<AreaZoneType> _playerAreas;
    bool _isDoorOpen = false;
    bool _isOuterDoorOpen = false;
};

}  // namespace fernwick
