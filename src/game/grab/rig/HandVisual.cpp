/*
 * Completes the bone chains of a rendered hand and writes finger poses to them. Awake fills up the
 * chains that name only a root; ApplyPose then pairs pose entries with bones by index, so the
 * order within a chain decides which bone gets which pose.
 */
#include "game/grab/rig/HandVisual.h"

#include "engine/render/renderers/SkinnedMeshRenderer.h"

namespace fernwick {

namespace {

// Depth first, each parent before its children, so an unbranched finger comes out in order from
// root to tip.
void AddDescendants(const SceneObject& bone, HandTransform::Chain& chain) {
    for (SceneObject* child : bone.Children()) {
        chain.push_back(child);
        AddDescendants(*child, chain);
    }
}

}  // namespace

void HandTransform::Describe(Schema<HandTransform>& schema) {
    schema.Field("index", &HandTransform::Index)
        .Field("middle", &HandTransform::Middle)
        .Field("ring", &HandTransform::Ring)
        .Field("pinky", &HandTransform::Pinky)
        .Field("thumb", &HandTransform::Thumb);
}

void HandTransform::ApplyFingerPose(std::span<const BonePose> from, const Chain& to, PoseParts parts) {
    // With four poses and five bones, the fifth bone is left as it is.
    for (size_t bone = 0; bone < Min(from.size(), to.size()); ++bone) from[bone].ApplyState(*to[bone], parts);
}

void HandTransform::ApplyPose(const HandPose& pose, PoseParts parts) const {
    ApplyFingerPose(pose.index, Index, parts);
    ApplyFingerPose(pose.middle, Middle, parts);
    ApplyFingerPose(pose.ring, Ring, parts);
    ApplyFingerPose(pose.pinky, Pinky, parts);
    ApplyFingerPose(pose.thumb, Thumb, parts);
}

void HandVisual::Describe(Schema<HandVisual>& schema) {
    // Before the colliders that are built along its fingers.
    schema.ExecutionOrder(-20)
        .Field("fingersRoot", &HandVisual::_fingersRoot)
        .Field("handTransform", &HandVisual::_handTransform)
        .Field("skinnedMeshRenderer", &HandVisual::_skinnedMeshRenderer);
}

Ref<SkinnedMeshRenderer> HandVisual::GetSkinnedMeshRenderer() const { return _skinnedMeshRenderer; }

void HandVisual::Awake() {
    HandTransform& hand = _handTransform;
    for (HandTransform::Chain* chain : {&hand.Index, &hand.Middle, &hand.Ring, &hand.Pinky, &hand.Thumb}) {
        // Two or more bones count as a finished chain, and an empty one stays empty. The recursion
        // gets the bone itself, not the vector's element, so growing the chain does not invalidate
        // it.
        if (chain->size() == 1) AddDescendants(*chain->front(), *chain);
    }
}

}  // namespace fernwick
