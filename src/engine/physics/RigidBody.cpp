#include "engine/physics/RigidBody.h"

namespace engine {

void RigidBody::Describe(Schema<RigidBody>& schema) {
    schema.Extends<PhysicsBody>()
        .Field("kinematic", &RigidBody::_kinematic)
        .Method("SetKinematic", &RigidBody::SetKinematic);
}

void RigidBody::SetKinematic(bool kinematic) {
    if (std::exchange(_kinematic, kinematic) != kinematic) ApplyFilter();
}

}  // namespace engine
