/*
 * Carries a physical bone's pose over to an animated one by way of their parents. With the
 * animator in normal mode, or with no animator, LateUpdate does it; in physics mode a routine
 * begun in Start does it around the fixed steps.
 */
#include "game/actors/body/mixer/CopyBonePhysics.h"

#include "engine/animation/Animator.h"
#include "game/actors/animation/AnimatorModule.h"

namespace fernwick {

void CopyBonePhysics::Describe(Schema<CopyBonePhysics>& schema) {
    schema.Required("animBone", &CopyBonePhysics::_animBone)
        .Required("animBoneParent", &CopyBonePhysics::_animBoneParent)
        .Required("physBone", &CopyBonePhysics::_physBone)
        .Required("physBoneParent", &CopyBonePhysics::_physBoneParent)
        .Field("rotationOffset", &CopyBonePhysics::_rotationOffset)
        .Field("scale", &CopyBonePhysics::_scale)
        .ExecutionOrder(1001);
}

void CopyBonePhysics::Inject(Container& services) { _animatorModule = services.TryResolve<AnimatorModule>(); }

bool CopyBonePhysics::AnimatesInPhysics() const {
    return _animatorModule && _animatorModule->Animator() &&
           _animatorModule->Animator()->UpdateMode() == AnimatorUpdateMode::Physics;
}

void CopyBonePhysics::Start() {
    if (AnimatesInPhysics()) RestartRoutine(_afterPhysics, AfterPhysicsRoutine());
}

Routine CopyBonePhysics::AfterPhysicsRoutine() {
    // The mode is checked before the wait and the enabled flag after it, so a disabled component
    // keeps its routine but copies nothing.
    while (AnimatesInPhysics()) {
        co_await NextFixedStep();
        if (IsEnabled()) UpdateTransform();
    }
}

void CopyBonePhysics::LateUpdate() {
    const bool normal = !_animatorModule || !_animatorModule->Animator() ||
                        _animatorModule->Animator()->UpdateMode() == AnimatorUpdateMode::Normal;
    if (normal) UpdateTransform();
}

void CopyBonePhysics::UpdateTransform() {
    const Vec3 local = _physBoneParent->InverseTransformPoint(_physBone->Position());
    _animBone->SetPosition(_animBoneParent->TransformPoint(local));
    // The bone's turn relative to its physical parent is put on the animated parent. With yaws of
    // 90 for the physical parent, 120 for the bone and 10 for the animated parent, the result is
    // 40 before the offset.
    _animBone->SetRotation(_animBoneParent->Rotation() * Inverse(_physBoneParent->Rotation()) * _physBone->Rotation() *
                           Euler(_rotationOffset));
    _animBone->SetLocalScale(_scale);
}

void CopyBonePhysics::UpdateForNewModel() { _physBoneParent->SetWorldPose(_animBoneParent->WorldPose()); }

}  // namespace fernwick
