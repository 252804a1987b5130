#pragma once

#include "engine/physics/RigidBody.h"
#include "game/core/Game.h"

namespace fernwick {

/// Turns a kinematic body about its own up axis, moving it through the physics so that what hangs on it follows.
/// It turns in the engine's own physics step, not among the update service's callbacks, whose turns it would shift.
class PhysicRotator final : public Component {
public:
    static void Describe(Schema<PhysicRotator>& schema);

private:
    void Awake() override;
    void FixedUpdate() override;

    float _rotateSpeed = 5;  ///< Full turns a second.

    Ref<RigidBody> _rigidbody;
};

}  // namespace fernwick
