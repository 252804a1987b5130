#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class FoamManager;
class PersistentUpdateService;

/// A blob of foam from the extinguisher. It flies, swells a little when it lands on something floor-like, and
/// dissolves a few seconds after it was shot. It has no look of its own: its manager draws all of them at once.
class Foam final : public Component, public ICollisionListener, public ITriggerListener {
public:
    static void Describe(Schema<Foam>& schema);

    Ref<RigidBody> Rigidbody() const { return _rigidbody; }
    float DragDynamic() const { return _dragDynamic; }
    float DragStatic() const { return _dragStatic; }
    float DissolveDelay() const { return _dissolveDelay; }
    void SetDissolveDelay(float delay) { _dissolveDelay = delay; }
    float DissolveDuration() const { return _dissolveDuration; }
    float Seed() const { return _seed; }
    void SetSeed(float seed) { _seed = seed; }
    bool IsGrounded() const { return _isGrounded; }
    bool IsDissolving() const { return _isDissolving; }

    int index = 0;  ///< Its place in the pool.

    void SetBaseScale(Vec3 scale) { _baseScale = scale; }
    Vec3 BaseScale() const { return _baseScale; }
    /// As new, active, and flying.
    void PrepareToShoot(FoamManager& manager);
    void Dissolve() { _isDissolving = true; }
    void Dissolving(float deltaTime);
    void GrowOnGround(float deltaTime);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float deltaTime);
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    Ref<RigidBody> _rigidbody;
    Ref<Collider> _collider;
    float _dragDynamic = 3;  ///< Per second, in flight.
    float _dragStatic = 20;
    float _dissolveDelay = 7;             ///< Seconds from the shot until it starts to go.
    float _dissolveDuration = 0.5f;       ///< Seconds that it takes to go.
    float _groundScaleMultiplier = 2;     ///< How much it swells once it has landed.
    float _groundGrowDuration = 0.2f;     ///< Seconds that the swelling takes.
    float _groundNormalThreshold = 0.5f;  ///< The least upward slope of a surface that it lands on.
    float _seed = 0;

    Ref<PersistentUpdateService> _updates;

    Ref<FoamManager> _foamManager;
    UpdateHandle _updateHandle{this};
    Vec3 _baseScale{1, 1, 1};
    bool _isDissolving = false;
    float _dissolveTime = 0;
    float _dissolveProgress = 0;
    bool _isGrounded = false;
    float _growProgress = 0;
};

}  // namespace fernwick
