#pragma once

#include "engine/physics/RigidBody.h"
#include "game/core/Game.h"

namespace fernwick {

/// Carries the body beside it along with a target.
class BrushMove final : public Component {
public:
    static void Describe(Schema<BrushMove>& schema);

private:
    void Awake() override { _body = GetComponent<RigidBody>(); }
    void FixedUpdate() override { _body->Teleport(_target->WorldPose()); }

    Ref<SceneObject> _target;

    Ref<RigidBody> _body;
};

}  // namespace fernwick
