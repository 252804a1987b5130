/*
 * Copies the link's angular velocity, that vector's length and the first joint coordinate into
 * public fields each update.
 */
#include "game/painting/tools/ArticulationInfo.h"

namespace fernwick {

void ArticulationInfo::Describe(Schema<ArticulationInfo>& schema) { schema.NoSettings(); }

void ArticulationInfo::Update() {
    angularVel = _articulationBody->AngularVelocity();
    angularVelMag = Length(angularVel);
    jointPos0 = _articulationBody->JointPosition()[0];
}

}  // namespace fernwick
