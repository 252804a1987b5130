/*
 * Adds no content fields to those of `Joint`.
 */
#include "engine/physics/FixedJoint.h"

namespace engine {

void FixedJoint::Describe(Schema<FixedJoint>& schema) { schema.Extends<Joint>(); }

}  // namespace engine
