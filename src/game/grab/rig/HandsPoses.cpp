/*
 * Blends stored hand poses and writes them to bones. HandPose::Lerp mixes two poses finger by
 * finger into one that the caller provides, and BonePose::ApplyState puts a single entry on a
 * scene object in local space.
 */
#include "game/grab/rig/HandsPoses.h"

namespace fernwick {

namespace {

// The thumb has exactly three entries, so a larger value would index past its array.
constexpr size_t BendingBones = 3;

// The result may be the same finger as either input, since each entry is read in full before it is
// overwritten.
void LerpFinger(std::span<BonePose> result, std::span<const BonePose> from, std::span<const BonePose> to, float curl) {
    for (size_t bone = 0; bone < BendingBones; ++bone) result[bone] = BonePose::Lerp(from[bone], to[bone], curl);
}

}  // namespace

void BonePose::Describe(Schema<BonePose>& schema) {
    schema.Field("localPosition", &BonePose::localPosition)
        .Field("localRotation", &BonePose::localRotation)
        .Field("localScale", &BonePose::localScale);
}

BonePose BonePose::Lerp(const BonePose& from, const BonePose& to, float progress) {
    // A progress of 1.2 between positions 0 and 10 gives 12, so callers that want no overshoot
    // must clamp it themselves.
    return {LerpUnclamped(from.localPosition, to.localPosition, progress),
            SlerpUnclamped(from.localRotation, to.localRotation, progress),
            LerpUnclamped(from.localScale, to.localScale, progress)};
}

void BonePose::ApplyState(SceneObject& bone, PoseParts parts) const {
    if (parts.position) bone.SetLocalPosition(localPosition);
    if (parts.rotation) bone.SetLocalRotation(localRotation);
    if (parts.scale) bone.SetLocalScale(localScale);
}

void HandPose::Describe(Schema<HandPose>& schema) {
    schema.Field("index", &HandPose::index)
        .Field("middle", &HandPose::middle)
        .Field("ring", &HandPose::ring)
        .Field("pinky", &HandPose::pinky)
        .Field("thumb", &HandPose::thumb);
}

// A newly made result has default tips; start from a copy of a full pose if the tips will be
// applied too.
HandPose& HandPose::Lerp(HandPose& result, const HandPose& from, const HandPose& to,
                         const std::array<float, 5>& curls) {
    LerpFinger(result.index, from.index, to.index, curls[0]);
    LerpFinger(result.middle, from.middle, to.middle, curls[1]);
    LerpFinger(result.ring, from.ring, to.ring, curls[2]);
    LerpFinger(result.pinky, from.pinky, to.pinky, curls[3]);
    LerpFinger(result.thumb, from.thumb, to.thumb, curls[4]);
    return result;
}

void HandsPoses::Describe(Schema<HandsPoses>& schema) {
    schema.Field("handLeft", &HandsPoses::handLeft).Field("handRight", &HandsPoses::handRight);
}

}  // namespace fernwick
