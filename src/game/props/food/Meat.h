#pragma once

#include "game/props/food/ISharkInteractable.h"

namespace engine {
class RigidBody;
}

namespace fernwick {

class ObjectPooler;
class ParticlesPool;

/// The part of a piece of meat that the shark eats: once it has it in its mouth, the meat bursts and is gone.
class Meat final : public Component, public ISharkInteractable {
public:
    static void Describe(Schema<Meat>& schema) { schema.NoSettings(); }

    SceneObject& Transform() const override { return Owner(); }
    void SharkInteract() override;
    Ref<RigidBody> Rigidbody() const { return _rigidbody; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;

    Ref<ObjectPooler> _objectPooler;
    Ref<ParticlesPool> _killFxPool;
    Ref<RigidBody> _rigidbody;
};

}  // namespace fernwick
