#pragma once

#include "game/spatial/activity/IActivationHandler.h"
#include "game/spatial/activity/IDeactivationBlocker.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace engine {
class ArticulationBody;
class RigidBody;
}  // namespace engine

namespace fernwick {

/// What it means for a physics object to sleep and wake; a subclass decides when. Asleep, its rigid bodies are
/// kinematic and its articulation links are off, so it costs the simulation nothing.
class ActivityControllerBase : public Component {
public:
    static void Describe(Schema<ActivityControllerBase>& schema);

    const std::vector<Ref<RigidBody>>& Rigidbodies() const { return _rigidbodies; }
    const std::vector<Ref<ArticulationBody>>& ArticulationBodies() const { return _articulationBodies; }

    /// Off, only the partners are switched.
    bool NeedToManipulatePhysicsBody() const { return _needToManipulatePhysicsBody; }
    void SetNeedToManipulatePhysicsBody(bool need) { _needToManipulatePhysicsBody = need; }

    /// A locked body stays kinematic when the object wakes. One removal undoes any number of locks.
    void AddKinematicLock(RigidBody& body);
    void RemoveKinematicLock(RigidBody& body);

    /// Calls off the sleep after start-up, and any that is under way.
    void DisableDeactivationCoroutines();

protected:
    void GatherPartners(std::span<const Ref<Component>> except = {});
    /// Counts an area that keeps the object awake; true for the first one in, or the last one out.
    bool CountPresence() { return _presenceZonesCount++ == 0; }
    bool UncountPresence() { return _presenceZonesCount > 0 && --_presenceZonesCount == 0; }
    /// Links are left alone while a sleep is pending.
    bool CanWakeByPresence() const;

    /// Waits for the blockers in turn, then for the bodies to rest. A link rests below this squared angular speed.
    Routine WaitUntilReadyToSleep(float maxLinkSpinSquared);
    void WakeBodiesAndPartners();
    void SleepPartnersAndBodies();

    std::vector<Ref<RigidBody>> _rigidbodies;
    std::vector<Ref<ArticulationBody>> _articulationBodies;
    RoutineHandle _startUpWait;
    RoutineHandle _sleepSequence;
    int _presenceZonesCount = 0;
    bool _isActive = true;

private:
    bool AreRigidbodiesAtRest() const;
    bool AreLinksAtRest(float maxSpinSquared) const;
    size_t FirstManaged() const { return _skipRootPhysicsBody ? 1 : 0; }
    bool LeavesRootAwake() const { return _doNotDisableRoot || _skipRootPhysicsBody; }

    bool _needToManipulatePhysicsBody = true;
    bool _canIgnorePhysicsActivityOnDisable = false;  ///< Sleep does not wait for the bodies to rest.
    bool _doNotDisableRoot = false;                   ///< The root link stays on, and the first body need not rest.
    bool _skipRootPhysicsBody = false;                ///< The first body and the first link are never touched.
    std::vector<Ref<Component>> _associatedHandlers;  ///< Partners outside the object's own tree.

    std::vector<Ref<IActivationHandler>> _activityHandlerObjects;
    std::vector<Ref<IDeactivationBlocker>> _deactivationBlockers;
    std::set<Ref<RigidBody>> _kinematicLocked;
    /// What is kept of a link from the first sleep on. A link keeps its own joint state and drives while it is off.
    struct ArticulationData {
        bool WasActive = false;  ///< Only links that were on then are switched.
    };
    std::vector<ArticulationData> _articulationSettings;  ///< By link.
};

}  // namespace fernwick
