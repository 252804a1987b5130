#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/player/damage/IGunAffectable.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace fernwick {

class HandsGrabber;
class Pickup;

/// One piece of a gum or chocolate patch. It is held still on its surface until it is scraped off, when it jumps away
/// from the surface and falls, and can then be picked up or vacuumed like any litter. Its body is its pickup's: the
/// piece holds it still through the pickup's claims, as every other holder does.
class ScrapperCleanable final : public Component, public IGunAffectable {
public:
    static void Describe(Schema<ScrapperCleanable>& schema);

    bool IsConnected() const { return _isConnected; }
    /// Where it sticks, whether it is there or pulled out in a hand.
    Vec3 StuckPosition() const;
    const Ref<Collider>& GetCollider() const { return _collider; }

    void Disconnect();
    /// For a hand that takes hold of it where it sticks, to stretch it: it may be taken until it is let go.
    void AllowTaking();
    /// Back where it started, stuck on.
    void ResetState();
    /// Shots leave it where it is.
    void GunAffect(IGun&, const RaycastHit&, float, Vec3) override {}

    Event<ScrapperCleanable&> OnDisconnect;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    /// Stuck on: still, and not to be picked up by itself (gum is taken by a grab at its patch, and stretches).
    void Stick();
    /// Let go while still stuck on: it springs back to where it sticks.
    void OnUngrabbed();
    void BackOnItsPatch();
    void OnEnable() override;

    float _jumpForce = 1.2f;
    float _verticalPositionJumpForceMultiplier = 2;  ///< For a piece that faces up, which must clear its surface.
    Ref<Collider> _collider;

    Ref<HandsGrabber> _handsGrabber;
    Ref<Pickup> _pickup;
    Ref<RigidBody> _rigidbody;
    Ref<SceneObject> _startParent;  ///< Its patch: a hand that took it and let it go leaves it elsewhere.
    Vec3 _startPosition{0};
    Quat _startRotation;
    bool _isConnected = true;
    Tween _springBack;
};

}  // namespace fernwick
