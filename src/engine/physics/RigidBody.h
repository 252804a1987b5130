#pragma once

#include "engine/physics/PhysicsBody.h"

namespace engine {

/// A solid thing that falls, bumps and is thrown. A write to its transform, or to an ancestor's, takes it along.
class RigidBody final : public PhysicsBody {
public:
    static void Describe(Schema<RigidBody>& schema);

    bool IsKinematic() const { return _kinematic; }
    /// Either way it starts from rest.
    void SetKinematic(bool kinematic);

    /// A kinematic body travels there during the next step, and pushes what is in its way. A dynamic one is there at
    /// once and keeps its velocity. Either way the transform follows with the step, so interpolation stays smooth.
    void MovePosition(Vec3 position) { Move({position, Destination().rotation}); }
    void MoveRotation(Quat rotation) { Move({Destination().position, rotation}); }
    /// Both at once, as one move.
    using PhysicsBody::Move;
    /// Where the moves so far will leave it after the next step: for things laid out from a kinematic body.
    using PhysicsBody::Destination;

private:
    bool IsHeldStill() const override { return _kinematic; }

    bool _kinematic = false;  ///< Follows its transform, and nothing pushes it.
};

}  // namespace engine
