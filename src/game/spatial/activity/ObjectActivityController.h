#pragma once

#include "game/core/activity/IObjectActivity.h"
#include "game/spatial/activity/ActivityControllerBase.h"

namespace engine {
class LodGroup;
}

namespace fernwick {

/// Lets a physics object sleep while the player is away. It is woken by a presence area reaching the agent on its own
/// object, or by the player walking into one of its zones. It starts awake.
class ObjectActivityController final : public ActivityControllerBase, public IObjectActivity {
public:
    static void Describe(Schema<ObjectActivityController>& schema);

    /// True while it is awake.
    bool IsActive() const override { return _isActive; }
    bool IsCatNearby() const { return _isCatNearby; }
    void SetIsCatNearby(bool nearby) { _isCatNearby = nearby; }
    /// Only a presence-dependent object counts presence areas and falls asleep by itself.
    bool IsCatPresensDependent() const { return _isCatPresensDependent; }
    void SetIsCatPresensDependent(bool dependent) { _isCatPresensDependent = dependent; }

    /// Wakes it now. Bodies that were moving are stopped.
    void ActivateObject() override;
    /// Asks for sleep, which waits for the blockers, for rest and for the delay. `isFirstRun` skips all three.
    /// `force` skips the delay, and also works on an object that does not depend on presence.
    void DeactivateObject(bool isFirstRun, bool force);
    /// Puts it to sleep now.
    void Deactivate();

    void ActivateByNearbyPlayer();
    void DeactivateByNearbyPlayer() { DeactivateObject(false, false); }
    /// Counts the player as near and calls off any sleep, without waking it.
    void SetNearby();
    void ClearDeactivationDelayState() { _deactivateDelayEndTime = 0; }

    /// Gathers the bodies again after a break or a re-parenting, the kinematic ones too.
    void RefreshRigidbodies();
    std::vector<AreaZoneType> GetActiveAreas() const;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void CheckSelfInArea(DistanceCheckArea& area);
    void CheckSelfLeaveArea(DistanceCheckArea& area);
    void OnPlayerEnterArea(DistanceCheckArea& area);
    void OnPlayerLeaveArea(DistanceCheckArea& area);
    bool WakesIt(const DistanceCheckArea& area) const;
    bool IsActiveArea(AreaZoneType zone) const;
    bool IsInActiveArea(const DistanceCheckAgent* agent) const;

    /// The bodies of its tree that have no controller of their own.
    template <class Body>
    std::vector<Ref<Body>> OwnBodies() const;
    Routine StartUpRoutine();
    Routine SleepRoutine(bool isFirstRun);

    float _startDeactivateDelay = 3;   ///< Seconds after being enabled at which it sleeps, if nobody is near.
    float _deactivateObjectDelay = 0;  ///< Seconds that an ordinary sleep takes at the least.
    bool _isCatPresensDependent = false;
    bool _isStayActivatedOnStart = false;       ///< No sleep after start-up.
    bool _useCatPrepareArea = false;            ///< Woken by the larger prepare area instead.
    bool _isCatPresensDependentByArea = false;  ///< Also awake while the player is in one of its zones.
    std::vector<AreaZoneType> _activeAreas;
    bool _dependentByCurrentArea = false;  ///< The zones in which it lies count as its own.
    std::vector<Ref<Component>> _associatedHandlersToExcept;

    Ref<DistanceCheckAgent> _distanceCheckAgent;
    Ref<DistanceCheckAgent> _playerDistanceCheckAgent;
    Ref<LodGroup> _lodGroup;
    float _deactivateDelayEndTime = 0;
    bool _isCatNearby = false;
    bool _wakeOnEnable = false;  ///< Switched off awake, and nothing but its own re-enable would wake it again.
};

}  // namespace fernwick
