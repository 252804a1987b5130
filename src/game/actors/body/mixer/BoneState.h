#pragma once

#include "game/core/Game.h"

namespace fernwick::RagdollVantorMixer {

struct Bone;

/// What a mixer state asks of one bone.
struct BoneState {
    static void Describe(Schema<BoneState>& schema);

    BoneState() = default;
    /// The bone's own values, and whether its body is kinematic and its joint limited.
    explicit BoneState(const Bone& bone);

    /// Flags at once; drives and accuracies too when `changeAccuracyImmediately`, else a transition blends them in.
    void CopyToBone(Bone& bone, bool changeAccuracyImmediately) const;

    bool isKinematic = false;
    bool onlyAnimation = false;
    bool selfCollision = false;
    float positionAccuracy = 0.3f;
    float rotationAccuracy = 1;
    bool angularLimits = true;
    float positionDriveSpring = 1000;
    float positionDriveDamper = 10;
    float rotationDriveSpring = 1000;
    float rotationDriveDamper = 10;
};

}  // namespace fernwick::RagdollVantorMixer
