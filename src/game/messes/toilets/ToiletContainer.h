#pragma once

#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "game/core/Game.h"

namespace engine {
class ArticulationBody;
class RigidBody;
}  // namespace engine

namespace fernwick {

class Pickup;

/// The inside of a toilet's bowl: what has fallen in, carried with the toilet while it lies there.
class ToiletContainer final : public Component, public ITriggerListener {
public:
    static void Describe(Schema<ToiletContainer>& schema);

    const std::vector<Ref<RigidBody>>& Rigidbodies() const { return _rigidbodies; }
    const std::vector<Ref<ArticulationBody>>& ArticulationBodies() const { return _articulationBodies; }
    const std::vector<Ref<Pickup>>& Pickups() const { return _pickups; }
    bool IsSomethingDetected() const { return !_pickups.empty(); }

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    bool IsExcluded(const Collider& other) const;

    Ref<SceneObject> _container;
    Ref<SceneObject> _topPointLimit;
    LayerMask _parentLayerExclude;

    std::vector<Ref<Pickup>> _pickups;
    std::vector<Ref<RigidBody>> _rigidbodies;
    std::vector<Ref<ArticulationBody>> _articulationBodies;
};

}  // namespace fernwick
