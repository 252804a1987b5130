#include "game/grab/rig/HandVisual.h"

#include "engine/render/renderers/SkinnedMeshRenderer.h"

namespace fernwick {

namespace {

void AddDescendants(const SceneObject& bone, HandTransform::Chain& chain) {
    for (SceneObject* child : bone.Children()) {
        chain.push_back(child);
        AddDescendants(*child, chain);
    }
}

}  // namespace

void HandTransform::Describe(Schema<HandTransform>& schema) {
    schema.Field("index", &HandTransform::index)
        .Field("middle", &HandTransform::middle)
        .Field("ring", &HandTransform::ring)
        .Field("pinky", &HandTransform::pinky)
        .Field("thumb", &HandTransform::thumb);
}

void HandTransform::ApplyFingerPose(std::span<const BonePose> from, const Chain& to, PoseParts parts) {
    for (size_t bone = 0; bone < Min(from.size(), to.size()); ++bone) from[bone].ApplyState(*to[bone], parts);
}

void HandTransform::ApplyPose(const HandPose& pose, PoseParts parts) const {
    ApplyFingerPose(pose.index, index, parts);
    ApplyFingerPose(pose.middle, middle, parts);
    ApplyFingerPose(pose.ring, ring, parts);
    ApplyFingerPose(pose.pinky, pinky, parts);
    ApplyFingerPose(pose.thumb, thumb, parts);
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
    for (HandTransform::Chain* chain : {&hand.index, &hand.middle, &hand.ring, &hand.pinky, &hand.thumb}) {
        if (chain->size() == 1) AddDescendants(*chain->front(), *chain);
    }
}

}  // namespace fernwick
