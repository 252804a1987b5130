/*
 * Ties the four content keys of a drive to its fields, each key spelled as its field is.
 */
#include "engine/physics/JointDrive.h"

#include "engine/assets/Schema.h"

namespace engine {

void JointDrive::Describe(Schema<JointDrive>& schema) {
    schema.Field("spring", &JointDrive::spring)
        .Field("damper", &JointDrive::damper)
        .Field("maxForce", &JointDrive::maxForce)
        .Field("useAcceleration", &JointDrive::useAcceleration);
}

}  // namespace engine
