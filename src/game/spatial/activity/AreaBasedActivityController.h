#pragma once

#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

/// Wakes a set of objects when an agent comes into a zone, or into one given area, and sends them to sleep when it
/// goes.
class AreaBasedActivityController final : public Component {
public:
    static void Describe(Schema<AreaBasedActivityController>& schema);

    void Activate();
    void Deactivate();
    bool NeedToCheckByReference() const { return _areaType == 0; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentInArea(DistanceCheckArea& area);
    void OnAgentLeaveArea(DistanceCheckArea& area);
    bool IsWatched(const DistanceCheckArea& area) const;
    Routine DelayedDeactivationRoutine();

    Ref<DistanceCheckAgent> _targetAgent;
    AreaZoneType _areaType{0};  ///< With none, `targetArea` is watched instead.
    Ref<DistanceCheckArea> _targetArea;
    std::vector<Ref<ObjectActivityController>> _activityControllers;
    bool _useDelayedDeactivation = false;  ///< They sleep after `delay` seconds, unless the agent has come by then.
    float _delay = 4;
    bool _useAdvancedDeactivationConditions = false;  ///< They sleep only once the agent is in no area of the zone.

    bool _wasActive = false;
};

}  // namespace fernwick
