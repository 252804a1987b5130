/*
 * Moves each bone to its point of the smoothed curve, then turns it to follow the line from the
 * bone before.
 */
#include "game/visuals/rope/renderers/RopeSkinnedMeshRenderer.h"

namespace fernwick {

void RopeSkinnedMeshRenderer::Describe(Schema<RopeSkinnedMeshRenderer>& schema) {
    schema.Extends<SmoothRopeRenderer>().Field("skinnedBones", &RopeSkinnedMeshRenderer::_skinnedBones);
}

void RopeSkinnedMeshRenderer::UpdateRender(Rope&) {
    const std::span<const Vec3> curve = SmoothedCurve();
    for (size_t i = 0; i < _skinnedBones.size(); ++i) {
        SceneObject& bone = *_skinnedBones[i];
        // With 10 bones and 8 points, bones 8 and 9 both take point 7. The curve must not be empty
        // here.
        bone.SetLocalPosition(curve[Min(i, curve.size() - 1)]);
        // The bone before was placed earlier in this loop, so its position is current. The first
        // bone keeps its rotation.
        if (i > 0)
            bone.SetRotation(
                LookRotation(Vector::Forward, Direction(_skinnedBones[i - 1]->Position(), bone.Position())));
    }
}

}  // namespace fernwick
