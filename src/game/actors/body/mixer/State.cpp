/*
 * Holds a set of per-bone settings and brings a rig onto it, at once or over time. BeginTransition
 * records where the blend starts, rewinds the timer and applies the settings; repeated
 * UpdateTransition calls then carry the pose, and the drives if they were not switched at once,
 * towards their goals until the timer runs out. Settings and bones are paired by index and the
 * loops stop at the shorter list, so the bones must keep the order in which the settings were
 * taken.
 */
#include "game/actors/body/mixer/State.h"

#include "game/actors/body/mixer/Bone.h"

namespace fernwick::RagdollVantorMixer {

void State::Describe(Schema<State>& schema) {
    schema.Field("name", &State::name)
        .Field("transitionSmooth", &State::transitionSmooth)
        .Field("bonesStates", &State::bonesStates)
        .Field("changeAccuracyImmediately", &State::changeAccuracyImmediately);
}

State::State(std::string name, float transitionSmooth, bool changeAccuracyImmediately, std::span<const Bone> bones,
             bool isDefault) {
    UpdateState(std::move(name), transitionSmooth, changeAccuracyImmediately, bones, isDefault);
}

void State::UpdateState(std::string newName, float smooth, bool immediately, std::span<const Bone> bones,
                        bool isDefault) {
    name = std::move(newName);
    transitionSmooth = smooth;
    // A full timer means that no transition is running, so rewriting a state also ends one that
    // was under way.
    transitionTimer = smooth;
    changeAccuracyImmediately = immediately;
    bonesStates.clear();
    for (const Bone& bone : bones) bonesStates.push_back(isDefault ? BoneState() : BoneState(bone));
}

void State::BeginTransition(std::span<Bone> bones) {
    transitionTimer = 0;
    for (size_t i = 0; i < bonesStates.size() && i < bones.size(); ++i) {
        bones[i].prevStatePos = bones[i].rbLerpPos;
        bones[i].prevStateRot = bones[i].rbLerpRot;
    }
    Apply(bones, changeAccuracyImmediately);
}

void State::ChangeImmediately(std::span<Bone> bones) const { Apply(bones, true); }

// For bones 0 and 1 the pass for bone 1 comes last, so its selfCollision decides for the pair.
void State::Apply(std::span<Bone> bones, bool immediately) const {
    for (size_t i = 0; i < bonesStates.size() && i < bones.size(); ++i) {
        bonesStates[i].CopyToBone(bones[i], immediately);
        // Pairs meet in list order, and the later call has the last word.
        for (Bone& other : bones) Bone::IgnoreCollision(other, bones[i], !bones[i].selfCollision);
    }
}

bool State::UpdateTransition(std::span<Bone> bones, float deltaTime) {
    // This also keeps a transitionSmooth of 0 from reaching the division. The first call after
    // BeginTransition has s = 0 and holds the starting pose; with a transitionSmooth of 0.4, a
    // timer of 0.1 gives s = 0.5.
    if (transitionTimer >= transitionSmooth) return false;
    // The blended values are stored back each frame, so they close in on the state's geometrically.
    const float s = std::sqrt(Clamp01(transitionTimer / transitionSmooth));
    for (size_t i = 0; i < bonesStates.size() && i < bones.size(); ++i) {
        Bone& bone = bones[i];
        bone.prevStatePos = Lerp(bone.prevStatePos, bone.rbLerpPos, s);
        bone.prevStateRot = Slerp(bone.prevStateRot, bone.rbLerpRot, s);
        // Poses are written in world space with parents first, so a child is placed after its
        // parent has moved it.
        if (bone.animTransform) bone.animTransform->SetWorldPose({bone.prevStatePos, bone.prevStateRot});
        if (changeAccuracyImmediately) continue;
        const BoneState& target = bonesStates[i];
        bone.positionDriveSpring = LerpUnclamped(bone.positionDriveSpring, target.positionDriveSpring, s);
        bone.positionDriveDamper = LerpUnclamped(bone.positionDriveDamper, target.positionDriveDamper, s);
        bone.positionAccuracy = LerpUnclamped(bone.positionAccuracy, target.positionAccuracy, s);
        bone.rotationDriveSpring = LerpUnclamped(bone.rotationDriveSpring, target.rotationDriveSpring, s);
        bone.rotationDriveDamper = LerpUnclamped(bone.rotationDriveDamper, target.rotationDriveDamper, s);
        bone.SetRotationAccuracy(LerpUnclamped(bone.RotationAccuracy(), target.rotationAccuracy, s));
    }
    transitionTimer += deltaTime;
    return true;
}

}  // namespace fernwick::RagdollVantorMixer
