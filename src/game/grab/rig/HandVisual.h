#pragma once

#include "game/grab/rig/HandsPoses.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace fernwick {

/// The bones of a hand's fingers, each from its root.
struct HandTransform {
    using Chain = std::vector<Ref<SceneObject>>;

    static void Describe(Schema<HandTransform>& schema);
    /// As far as the shorter of the two goes.
    static void ApplyFingerPose(std::span<const BonePose> from, const Chain& to, PoseParts parts = {});

    void ApplyPose(const HandPose& pose, PoseParts parts = {}) const;

    Chain Index;
    Chain Middle;
    Chain Ring;
    Chain Pinky;
    Chain Thumb;
};

/// One rendered hand. A finger that names only its root gets all the bones below that.
class HandVisual final : public Component {
public:
    static void Describe(Schema<HandVisual>& schema);

    Ref<SceneObject> FingersRoot() const { return _fingersRoot; }
    const HandTransform& GetHandTransform() const { return _handTransform; }
    Ref<SkinnedMeshRenderer> GetSkinnedMeshRenderer() const;

private:
    void Awake() override;

    Ref<SceneObject> _fingersRoot;
    HandTransform _handTransform;
    Ref<SkinnedMeshRenderer> _skinnedMeshRenderer;
};

}  // namespace fernwick
