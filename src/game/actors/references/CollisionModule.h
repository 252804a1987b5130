#pragma once

#include "game/actors/framework/ActorModule.h"

namespace engine {
class RigidBody;
}  // namespace engine

namespace fernwick {

/// Keeps the solver's work on a body to the least, for a body that only has to stay out of the way.
class CollisionModule final : public ActorModule {
public:
    static void Describe(Schema<CollisionModule>& schema);

    void InitializeModule() override {}

private:
    void Awake() override;

    Ref<RigidBody> _rb;
};

}  // namespace fernwick
