#pragma once

#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/spatial/queries/AsyncPhysicsQueryHandle.h"

namespace fernwick {

class ActorAimReaction;
class AsyncPhysicsQueryFactory;
class GripBase;
class PersistentUpdateService;
class Pickup;
enum class HandType;

/// Tells the guest that a held gun points at that it is being aimed at. It looks along the muzzle now and then with
/// a ray that is answered a check later, and only while the gun is in a hand.
class GunAimDetector final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<GunAimDetector>& schema);

    void OnActivateObject() override;
    void OnDeactivateObject() override;

    /// The guest that it is aiming at, if any.
    Ref<ActorAimReaction> CurrentTarget() const { return _currentTarget; }

private:
    void Inject(Container& services) override;
    void Start() override { OnActivateObject(); }
    void OnEnable() override;
    void OnDisable() override;

    void Step(float deltaTime);
    void ApplyHit(const SceneObject& hitObject);
    void ClearTarget();
    void RemoveUpdate();
    void OnGrabbed(GripBase& grip, HandType hand);
    void OnUngrabbed(GripBase& grip);

    Ref<AsyncPhysicsQueryFactory> _asyncPhysicsQueryFactory;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<SceneObject> _shotOrigin;
    float _detectionInterval = 0.15f;  ///< Seconds between looks.
    float _range = 50;                 ///< Metres.
    LayerMask _detectionMask;
    Ref<Pickup> _pickup;

    float _nextCheckTime = 0;
    Ref<ActorAimReaction> _currentTarget;
    bool _isHeld = false;
    AsyncPhysicsQueryHandle _raycastHandle;
    UpdateHandle _updateHandle{this};
    bool _areUpdatesRegistered = false;
    bool _isAwake = false;  ///< The activity controller has not put it to sleep.
};

}  // namespace fernwick
