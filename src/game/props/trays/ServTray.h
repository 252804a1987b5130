#pragma once

#include "game/core/Game.h"
#include "game/player/melee/IHitImpulseReceiver.h"

namespace engine {
class RigidBody;
}

namespace fernwick {

class BreakOnCollision;
class Breakable;
class IServable;
class ObjectActivityController;

/// A serving tray. What rides on it sleeps there; the tray itself never lets go of it, but tells its carrier when the
/// player's fist knocks it and when the last item has been taken off. Held, it is five times harder to break; broken,
/// it lets fall what rode on it, from where it broke.
class ServTray final : public Component, public IHitImpulseReceiver {
public:
    static void Describe(Schema<ServTray>& schema);

    /// The player's hand has knocked it; it answers once until it is held anew.
    Event<> OnCollideWithPlayer;
    /// Its list of items has gone from some to none.
    Event<> OnTrayBecameEmpty;

    void AddServable(IServable& servable);
    /// True when it was on the tray.
    bool RemoveServable(IServable& servable);
    void ClearServables() { _servItems.clear(); }
    /// Lets everything fall off.
    void DropAllServables();
    void SetHeldProtection(bool held);
    void ReceiveHitImpulse(Vec3 impulse, Vec3 point) override;

    const std::vector<Ref<IServable>>& ServItems() const { return _servItems; }
    SceneObject& ServContainer() const { return *_servContainer; }
    SceneObject& ServContainerStatic() const { return *_servContainerStatic; }
    const std::vector<Ref<SceneObject>>& ServPoints() const { return _servPoints; }
    const std::vector<Ref<SceneObject>>& ServStaticPoints() const { return _servStaticPoints; }
    Ref<ObjectActivityController> GetObjectActivityController() const { return _objectActivityController; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _isDropped = false; }
    /// The whole tray is put away below the club once it is in pieces: what rode on it, as its children, would go
    /// with it.
    void OnBroken(Breakable&);
    Routine RestoreBreakForceRoutine();

    Ref<SceneObject> _servContainer;        ///< What fresh items are served into.
    Ref<SceneObject> _servContainerStatic;  ///< What the items collected from a table are put into.
    std::vector<Ref<SceneObject>> _servPoints;
    std::vector<Ref<SceneObject>> _servStaticPoints;  ///< At least as many as the serving points.
    float _heldForceMultiplier = 5;                   ///< Times the blow that breaks it, while it is carried.
    float _collisionImpulseMultiplier = 1;            ///< Of the blow, given back to the tray.
    float _collisionImpulseUpMultiplier = 1;          ///< Newton seconds upwards, besides.
    float _forceRestoreDuration = 1;                  ///< Seconds for it to become as breakable as ever once let go.

    std::vector<Ref<IServable>> _servItems;
    bool _isDropped = false;
    Ref<ObjectActivityController> _objectActivityController;
    Ref<BreakOnCollision> _breakOnCollision;
    Ref<Breakable> _breakable;
    Ref<RigidBody> _rigidbody;
    RoutineHandle _restoreBreakForceRoutine;
};

}  // namespace fernwick
