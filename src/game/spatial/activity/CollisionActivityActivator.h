#pragma once

#include "engine/physics/Collision.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

/// Wakes its object for a while when a guest walks into it.
class CollisionActivityActivator final : public Component, public ICollisionListener {
public:
    static void Describe(Schema<CollisionActivityActivator>& schema);

private:
    void Awake() override;
    void OnDisable() override { _autoDeactivate.Stop(); }
    void OnCollisionEnter(const Collision& collision) override;
    Routine AutoDeactivateRoutine();

    float _cooldownDuration = 1;     ///< Seconds in which further bumps are ignored.
    float _autoDeactivateDelay = 8;  ///< Seconds until it sleeps again if the player is not near; never at 0.
    std::string _collisionLayer = "ActorsLocomotion";

    Ref<ObjectActivityController> _activityController;
    int _collisionLayerID = -1;
    float _lastActivationTime = -Infinity;
    RoutineHandle _autoDeactivate;
};

}  // namespace fernwick
