#pragma once

#include "engine/physics/Collider.h"
#include "game/core/Game.h"

namespace fernwick {

/// The colliders of both hands, for things that must not bump into them.
class HandsColliders final : public Component {
public:
    static void Describe(Schema<HandsColliders>& schema);

    Ref<SceneObject> LeftHand() const { return _leftHand; }
    Ref<SceneObject> RightHand() const { return _rightHand; }

    void IgnoreCollision(Collider& collider) const;
    void IgnoreCollision(std::span<const Ref<Collider>> colliders) const;

private:
    void Awake() override;

    Ref<SceneObject> _leftHand;
    Ref<SceneObject> _rightHand;
    Ref<SceneObject> _leftHandCollidersParent;
    Ref<SceneObject> _rightHandCollidersParent;

    std::vector<Ref<Collider>> _handColliders;
};

}  // namespace fernwick
