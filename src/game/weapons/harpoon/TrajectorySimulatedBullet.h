#pragma once

#include "engine/physics/Query.h"
#include "game/core/Game.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace fernwick {

enum class TrajectorySimulatedBulletState {
    None,  ///< At rest on what shoots it.
    Fly,
    Hit,     ///< Stuck in what it met.
    Return,  ///< Only while it is put back after its flight ran out.
};

/// A shot that is no body in flight: it falls along its own path, a step each frame, and looks for what lies on
/// each step. Where it meets something it stops and its colliders come back; put back, it rests on its origin.
class TrajectorySimulatedBullet : public Component {
public:
    static void Describe(Schema<TrajectorySimulatedBullet>& schema);

    Event<> OnDisableAction;   ///< Raised when it is switched off.
    Event<> OnReturnToOrigin;  ///< Raised after it is put back.

    SceneObject& Transform() const { return _transform ? *_transform : Owner(); }
    Vec3 Velocity() const { return _velocity; }
    TrajectorySimulatedBulletState State() const { return _state; }
    const RaycastHit& GetRaycastHit() const { return _raycastHit; }
    const Ref<RigidBody>& AttachedRigidBody() const { return _attachedRigidbody; }
    void SetAttachedRigidBody(Ref<RigidBody> body) { _attachedRigidbody = std::move(body); }

    /// Off from `position` along `direction`; only from rest.
    bool Launch(Vec3 position, Vec3 direction, float launchSpeed);
    /// One frame's step; true when it met something. Ray and sphere.
    bool SimulateTrajectory(float maxTime, LayerMask hitMask, std::span<const Ref<Collider>> ignoreColliders);
    bool SimulateTrajectoryCapsuled(float maxTime, LayerMask hitMask, std::span<const Ref<Collider>> ignoreColliders);
    void ResetToOrigin();
    void EnableColliders(bool enable) const;

protected:
    void OnDisable() override { OnDisableAction(); }

private:
    /// The step's start, or none when its flight ran out and it was put back.
    std::optional<Vec3> Advance(float maxTime);
    bool Stick(const RaycastHit& hit, std::span<const Ref<Collider>> ignoreColliders);

    Ref<SceneObject> _transform;
    Ref<SceneObject> _origin;
    std::vector<Ref<Collider>> _colliders;
    float capsuleCastRadius = 0.01f;

    Vec3 _velocity;
    TrajectorySimulatedBulletState _state = TrajectorySimulatedBulletState::None;
    float _currentFlightTime = 0;
    RaycastHit _raycastHit;
    Ref<RigidBody> _attachedRigidbody;
};

}  // namespace fernwick
