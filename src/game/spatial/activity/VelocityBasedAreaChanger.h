#pragma once

#include "engine/physics/RigidBody.h"
#include "game/core/Game.h"

namespace fernwick {

/// Grows its object, an area, with the speed of a body: what flies fast must wake things further ahead.
class VelocityBasedAreaChanger final : public Component {
public:
    static void Describe(Schema<VelocityBasedAreaChanger>& schema);

private:
    void Update() override;

    Ref<RigidBody> _rigidbody;
    float _minScale = 0;
    float _maxScale = 1;
    float _minVelocity = 0;  ///< Metres a second up to which it has the least scale.
    float _maxVelocity = 1;

    float _currentScale = 0;
};

}  // namespace fernwick
