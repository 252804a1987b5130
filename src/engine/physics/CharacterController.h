#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// An upright capsule that is walked about by `Move`, not by forces. It sets off triggers and stops bodies like a
/// kinematic one. Colliders below its own object are never in its way. Writing its transform teleports it.
class CharacterController final : public Collider {
public:
    static void Describe(Schema<CharacterController>& schema);
    CharacterController();
    ~CharacterController() override;

    /// Slides along walls, climbs steps and gentle slopes, and keeps to the ground going down them. Gravity is the
    /// caller's: it stays grounded for as long as the displacement has no upward part.
    void Move(Vec3 displacement);

    /// Both as of the last move.
    bool IsGrounded() const { return _grounded; }
    Vec3 Velocity() const { return _velocity; }
    /// The collider that stood in its way across the ground in the last move, or null.
    const Ref<Collider>& HeldUpBy() const { return _heldUpBy; }

    float Radius() const { return _radius; }
    float Height() const { return _height; }
    void SetHeight(float height) { Change(_height, height, "height"); }

private:
    void OnDestroy() override;
    void Sync() override;
    physics::Geometry GeometryAt(Vec3 scale) const override;
    physics::Body* OwnBody() override { return _carrier.get(); }

    float _radius = 0.3f;      ///< Metres.
    float _height = 1.8f;      ///< Metres from tip to tip.
    float _stepOffset = 0.3f;  ///< Metres; the highest step that it takes in its stride.
    float _slopeLimit = 45;    ///< Degrees; the steepest ground that it can stand on.
    float _skinWidth = 0.02f;  ///< Metres that it keeps away from everything.
    float _pushForce = 250;    ///< Newtons with which it leans on loose things in its way.

    physics::Slab<physics::Body>::Ptr _carrier;
    Vec3 _velocity;
    Ref<Collider> _heldUpBy;
    bool _grounded = false;
};

}  // namespace engine
