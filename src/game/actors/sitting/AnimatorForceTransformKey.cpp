/*
 * Stores the owner's local pose and scale in Awake, then rebuilds both from that store on each
 * animator IK callback. Starting from the stored values, not the current ones, keeps the offset
 * and scale from building up pass after pass.
 */
#include "game/actors/sitting/AnimatorForceTransformKey.h"

#include "game/actors/animation/AnimatorModule.h"

namespace fernwick {
namespace {

using Self = AnimatorForceTransformKey;

}  // namespace

void AnimatorForceTransformKey::Describe(Schema<AnimatorForceTransformKey>& schema) {
    schema.Field("rotationOffset", &Self::_rotationOffset).Field("scale", &Self::_scale);
}

void AnimatorForceTransformKey::Inject(Container& services) { services.Fill(_animatorModule); }

void AnimatorForceTransformKey::Awake() {
    _initLocalPose = Owner().LocalPose();
    _initLocalScale = Owner().LocalScale();
    _animatorModule->OnAnimatorIKAction.Add(this, &Self::Apply);
}

void AnimatorForceTransformKey::OnDestroy() {
    if (_animatorModule) _animatorModule->OnAnimatorIKAction.Remove(this, &Self::Apply);
}

void AnimatorForceTransformKey::Apply(int) {
    Owner().SetLocalPose({_initLocalPose.position, _initLocalPose.rotation * Euler(_rotationOffset)});
    // A waking scale of 2 with a factor of 1.5 gives 3, however often this runs.
    Owner().SetLocalScale(_initLocalScale * _scale);
}

}  // namespace fernwick
