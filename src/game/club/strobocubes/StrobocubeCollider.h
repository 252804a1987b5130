#pragma once

#include "engine/physics/Collision.h"
#include "game/core/Game.h"

namespace fernwick {

/// Lists what has touched its trigger in this frame, from the physics steps until the late update.
class StrobocubeCollider final : public Component, public ITriggerListener {
public:
    static void Describe(Schema<StrobocubeCollider>& schema);

    const std::vector<Ref<SceneObject>>& ObjectsInZone() const { return _objectsInZone; }

private:
    void OnTriggerStay(Collider& other) override;
    void LateUpdate() override { _objectsInZone.clear(); }

    std::vector<Ref<SceneObject>> _objectsInZone;
};

}  // namespace fernwick
