#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/routines/Routine.h"
#include "game/core/Game.h"

namespace engine {
class Renderer;
class RigidBody;
}  // namespace engine

namespace fernwick {

/// One of the pigeon's droppings, from the pickup pool. It lies a few seconds and shrinks away, sooner once it has
/// landed on something.
class Poop final : public Component, public ICollisionListener {
public:
    static void Describe(Schema<Poop>& schema);

    Event<> OnDisabled;
    Event<const Collision&> OnFirstCollision;

    /// Makes it ready to fly again.
    void Initialize();

    Ref<engine::RigidBody> Rigidbody() const { return _rigidbody; }
    Ref<Collider> GetCollider() const { return _collider; }
    bool WasCollided() const { return _wasCollided; }

private:
    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;
    void RestartDespawn(float delay);
    Routine Despawn(float delay);

    Ref<engine::RigidBody> _rigidbody;
    Ref<Collider> _collider;
    Ref<SceneObject> _scaleRoot;
    Ref<engine::Renderer> _renderer;
    float _destroyTime = 5;        ///< Seconds before it shrinks, if it touches nothing.
    float _scaleDuration = 0.5f;   ///< Seconds of shrinking.
    float _stickyDuration = 0.5f;  ///< Seconds before it shrinks once it has landed.

    RoutineHandle _despawnRoutine;
    bool _wasCollided = false;
    Vec3 _initialScale = Vector::One;
};

}  // namespace fernwick
