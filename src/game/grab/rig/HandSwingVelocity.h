#pragma once

#include "engine/physics/RigidBody.h"
#include "game/core/Game.h"

namespace fernwick {

/// How fast the hand body on its object moves relative to the player, so that walking into somebody is no punch.
class HandSwingVelocity final : public Component {
public:
    static void Describe(Schema<HandSwingVelocity>& schema);

    Vec3 SwingVelocity() const { return _swingVelocity; }
    float SwingSpeed() const { return Length(_swingVelocity); }

private:
    void Awake() override;
    void FixedUpdate() override;

    Ref<SceneObject> _referenceTransform;  ///< The root of its tree, unless given.

    Ref<RigidBody> _rigidbody;
    Vec3 _previousReferencePosition;
    Vec3 _swingVelocity;
};

}  // namespace fernwick
