/*
 * Registers a method that lists every body found that is not kinematic, sleeping ones included, as
 * a single log entry with one name to a line.
 */
#include "game/core/components/TestFeatures.h"

#include "engine/physics/RigidBody.h"

namespace fernwick {

void TestFeatures::Describe(Schema<TestFeatures>& schema) {
    schema.Method("FindActiveRigidbodies", &TestFeatures::FindActiveRigidbodies);
}

void TestFeatures::FindActiveRigidbodies() {
    std::string names;
    for (const Ref<RigidBody>& body : FindComponents<RigidBody>()) {
        if (!body->IsKinematic()) names += body->Owner().Name() + '\n';
    }
    Log::Info("{}", names);
}

}  // namespace fernwick
