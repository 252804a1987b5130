/*
 * Copies one bone's settings out of a Bone and back into it, so that a state can be taken from a
 * live rig or applied to one. Writing goes through the bone's setters wherever the body, the joint
 * or a shared count has to learn of the change.
 */
#include "game/actors/body/mixer/BoneState.h"

#include "game/actors/body/mixer/Bone.h"

namespace fernwick::RagdollVantorMixer {

void BoneState::Describe(Schema<BoneState>& schema) {
    schema.Field("isKinematic", &BoneState::isKinematic)
        .Field("onlyAnimation", &BoneState::onlyAnimation)
        .Field("selfCollision", &BoneState::selfCollision)
        .Field("positionAccuracy", &BoneState::positionAccuracy)
        .Field("rotationAccuracy", &BoneState::rotationAccuracy)
        .Field("angularLimits", &BoneState::angularLimits)
        .Field("positionDriveSpring", &BoneState::positionDriveSpring)
        .Field("positionDriveDamper", &BoneState::positionDriveDamper)
        .Field("rotationDriveSpring", &BoneState::rotationDriveSpring)
        .Field("rotationDriveDamper", &BoneState::rotationDriveDamper);
}

// A bone without a body gives isKinematic false, and the root or an unjointed bone gives
// angularLimits false, whatever the defaults are.
BoneState::BoneState(const Bone& bone)
    : isKinematic(bone.IsKinematic()),
      onlyAnimation(bone.onlyAnimation),
      selfCollision(bone.selfCollision),
      positionAccuracy(bone.positionAccuracy),
      rotationAccuracy(bone.RotationAccuracy()),
      angularLimits(bone.AngularLimits()),
      positionDriveSpring(bone.positionDriveSpring),
      positionDriveDamper(bone.positionDriveDamper),
      rotationDriveSpring(bone.rotationDriveSpring),
      rotationDriveDamper(bone.rotationDriveDamper) {}

void BoneState::CopyToBone(Bone& bone, bool changeAccuracyImmediately) const {
    bone.SetKinematic(isKinematic);
    bone.SetOnlyAnimation(onlyAnimation);
    bone.selfCollision = selfCollision;
    bone.SetAngularLimits(angularLimits);
    if (!changeAccuracyImmediately) return;
    bone.positionDriveSpring = positionDriveSpring;
    bone.positionDriveDamper = positionDriveDamper;
    bone.rotationDriveSpring = rotationDriveSpring;
    bone.rotationDriveDamper = rotationDriveDamper;
    bone.positionAccuracy = positionAccuracy;
    // Comes last because it builds the joint's drive from the two rotation gains written above;
    // called earlier, it would leave the joint on the old gains.
    bone.SetRotationAccuracy(rotationAccuracy);
}

}  // namespace fernwick::RagdollVantorMixer
