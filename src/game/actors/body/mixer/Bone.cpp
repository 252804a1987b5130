/*
 * Carries out what a rig's bone is told: switching between kinematic and dynamic, its joint's
 * limits and slerp drive, and the collisions it ignores. A kinematic bone merely keeps its latest
 * travel and perhaps a waiting joint anchor; letting it go turns the first into a velocity and
 * hands the second to the joint. Setters leave the physics alone where the body or joint they need
 * is absent.
 */
#include "game/actors/body/mixer/Bone.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"

namespace fernwick::RagdollVantorMixer {

void Bone::Describe(Schema<Bone>& schema) {
    schema.Field("name", &Bone::name)
        .Field("parentID", &Bone::parentID)
        .Field("childIDs", &Bone::childIDs)
        .Required("animTransform", &Bone::animTransform)
        .Required("physTransform", &Bone::physTransform)
        .Field("rigidbody", &Bone::rigidbody)
        .Field("joint", &Bone::joint)
        .Field("collider", &Bone::collider)
        .Field("colliders", &Bone::colliders)
        .Field("rotOffset", &Bone::rotOffset)
        .Field("physStartLocalRotation", &Bone::physStartLocalRotation)
        .Field("selfCollision", &Bone::selfCollision)
        .Field("onlyAnimation", &Bone::onlyAnimation)
        .Field("positionDriveSpring", &Bone::positionDriveSpring)
        .Field("positionDriveDamper", &Bone::positionDriveDamper)
        .Field("positionAccuracy", &Bone::positionAccuracy)
        .Field("rotationDriveSpring", &Bone::rotationDriveSpring)
        .Field("rotationDriveDamper", &Bone::rotationDriveDamper)
        .Field("rotationAccuracy", &Bone::_rotationAccuracy);
}

bool Bone::IsKinematic() const { return rigidbody && rigidbody->IsKinematic(); }

void Bone::SetKinematic(bool kinematic) {
    if (!rigidbody) return;
    rigidbody->SetKinematic(kinematic);
    if (kinematic) return;
    // The joint starts to matter once the body is dynamic, so it gets the latest pivot first. The
    // exchange empties the wait, so the mixer does not apply the same anchor again.
    if (joint && waitingAnchor) joint->SetConnectedAnchor(*std::exchange(waitingAnchor, std::nullopt));
    MeasureKinematicSpeed();
    rigidbody->SetVelocity(kinVelocity);
    rigidbody->SetAngularVelocity(kinAngularVelocity);
}

void Bone::SetOnlyAnimation(bool only) {
    // Writing the same value again is not counted, as a new count makes mixers look through their
    // bones again.
    if (std::exchange(onlyAnimation, only) != only) _onlyAnimationChanges.fetch_add(1, std::memory_order_relaxed);
}

void Bone::MeasureKinematicSpeed() {
    if (!unmeasuredTravel) return;
    // Taken out, so a second call leaves the speed as it is. A body that went from x = 1 to x =
    // 1.1 over 0.02 s gets 5 m/s; over 0.04 s, 2.5 m/s.
    const KinematicTravel travel = *std::exchange(unmeasuredTravel, std::nullopt);
    kinVelocity = (rbPrevPos - travel.fromPosition) / travel.seconds;
    // The short way round: a quaternion and its negation are the same turn.
    kinAngularVelocity = ToRotationVector(rbPrevRot * Inverse(travel.fromRotation)) / travel.seconds;
}

bool Bone::AngularLimits() const {
    // One axis speaks for all three, since SetAngularLimits gives them the same motion.
    return !IsRoot() && joint && joint->AngularMotion()[Axis::X] == JointMotion::Limited;
}

void Bone::SetAngularLimits(bool limited) {
    if (IsRoot() || !joint) return;
    joint->SetAngularMotion(limited ? JointMotion::Limited : JointMotion::Free);
}

void Bone::SetRotationAccuracy(float accuracy) {
    _rotationAccuracy = accuracy;
    if (IsRoot() || !joint || !rigidbody) return;
    JointDrive drive = joint->SlerpDrive();
    // With accuracy 0.5, multiplier 1 and mass 4 the scale is 2, so gains of 1000 and 10 become a
    // spring of 2000 and a damper of 20.
    const float scale = accuracy * rotationAccuracyMultiplier * rigidbody->Mass();
    drive.spring = scale * rotationDriveSpring;
    drive.damper = scale * rotationDriveDamper;
    joint->SetSlerpDrive(drive);
}

void Bone::SetAccuracyMultiplier(float positionMultiplier, float rotationMultiplier) {
    positionAccuracyMultiplier = positionMultiplier;
    rotationAccuracyMultiplier = rotationMultiplier;
    // UpdateJoints reads the position multiplier in its own pass, but the rotation one takes
    // effect only when the drive is rebuilt.
    SetRotationAccuracy(_rotationAccuracy);
}

void Bone::FillCollidersIfEmpty() {
    if (colliders.empty() && collider) colliders.push_back(collider);
}

void Bone::IgnoreCollision(Bone& bone1, Bone& bone2, bool ignore) {
    bone1.FillCollidersIfEmpty();
    bone2.FillCollidersIfEmpty();
    for (const Ref<Collider>& first : bone1.colliders) {
        if (!first) continue;
        for (const Ref<Collider>& second : bone2.colliders) {
            // The mixer also pairs a bone with itself, so the same collider can turn up on both
            // sides.
            if (second && first != second) first->IgnoreCollision(*second, ignore);
        }
    }
}

void Bone::IgnoreCollision(Bone& bone, Collider& collider, bool ignore) {
    bone.FillCollidersIfEmpty();
    for (const Ref<Collider>& own : bone.colliders) {
        if (own && own.Get() != &collider) own->IgnoreCollision(collider, ignore);
    }
}

}  // namespace fernwick::RagdollVantorMixer
