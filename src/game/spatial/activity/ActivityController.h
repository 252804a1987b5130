#pragma once

#include "game/spatial/activity/ActivityControllerBase.h"

namespace fernwick {

/// A simpler `ObjectActivityController`: it is awake while its agent lies in an area of one zone, and manages the
/// rigid bodies that it is given.
class ActivityController final : public ActivityControllerBase {
public:
    static void Describe(Schema<ActivityController>& schema);

    bool IsActive() const { return _isActive; }
    bool IsPlayerNearby() const { return _isPlayerNearby; }

    void ActivateObject();
    /// `isFirstRun` skips the wait for blockers and for rest.
    void DeactivateObject(bool isFirstRun, bool force);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void CheckInPlayerArea(DistanceCheckArea& area);
    void CheckLeavePlayerArea(DistanceCheckArea& area);
    Routine StartUpRoutine();
    Routine SleepRoutine(bool isFirstRun);
    void Sleep();

    AreaZoneType _playerZoneType;
    bool _isMustBeDeactivatedOnStart = false;  ///< Despite its name, keeps it awake after its first start-up.

    Ref<DistanceCheckAgent> _distanceCheckAgent;
    bool _isPlayerNearby = false;
};

}  // namespace fernwick
