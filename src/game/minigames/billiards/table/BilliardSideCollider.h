#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/core/Game.h"

namespace fernwick {

/// A cushion of the billiard table. It bounces the balls that meet its face itself, off its authored normal, so that a
/// ball leaves it at the angle it came, whatever the contact's own normal says; a touch on its end is the physics'.
class BilliardSideCollider final : public Component, public ICollisionListener {
public:
    static void Describe(Schema<BilliardSideCollider>& schema);

    /// Into the table.
    Vec3 AuthoredNormal() const { return _normal ? _normal->Forward() : Vec3(0); }
    Ref<BoxCollider> Box() const { return _collider; }

private:
    void OnCollisionEnter(const Collision& collision) override;

    /// How nearly a contact's normal must lie along the authored one to be a touch on the face: within 45 degrees.
    static constexpr float FaceContact = 0.7f;

    Ref<SceneObject> _normal;  ///< Its forward axis points into the table.
    Ref<BoxCollider> _collider;
    float _railRestitution = 1;
};

}  // namespace fernwick
