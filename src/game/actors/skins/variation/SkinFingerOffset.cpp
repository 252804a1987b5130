/*
 * Adds a fixed offset to finger bones after the animator has posed them. LateUpdate and a physics
 * routine started on enable both lead to Apply, and AnimatesInPhysics lets just one of them
 * through at a time. What Apply wrote last is kept for each finger, so it can tell a fresh pose
 * from its own result.
 */
#include "game/actors/skins/variation/SkinFingerOffset.h"

#include "engine/animation/Animator.h"
#include "game/actors/animation/AnimatorModule.h"

namespace fernwick {

void ActorFingerOffset::Describe(Schema<ActorFingerOffset>& schema) {
    schema.Field("Transform", &ActorFingerOffset::Transform).Field("Offset", &ActorFingerOffset::Offset);
}

void SkinFingerOffset::Describe(Schema<SkinFingerOffset>& schema) {
    schema.Field("fingers", &SkinFingerOffset::_fingers).Field("animatorModule", &SkinFingerOffset::_animatorModule);
}

bool SkinFingerOffset::AnimatesInPhysics() const { return _animatorModule && _animatorModule->AnimatesInPhysics(); }

void SkinFingerOffset::OnEnable() { RestartRoutine(_physicsStep, PhysicsStepRoutine()); }

void SkinFingerOffset::LateUpdate() {
    if (!AnimatesInPhysics()) Apply();
}

Routine SkinFingerOffset::PhysicsStepRoutine() {
    for (;;) {
        co_await NextFixedStep();
        if (IsEnabled() && AnimatesInPhysics()) Apply();
    }
}

void SkinFingerOffset::Apply() {
    _written.resize(_fingers.size());
    for (size_t i = 0; i < _fingers.size(); ++i) {
        SceneObject* bone = _fingers[i].Transform.Get();
        if (!bone) continue;
        Vec3 base = bone->LocalPosition();
        // With a base of 1 and an offset of 0.2, 1.2 is written. If the bone still reads 1.2 next
        // time, the base goes back to 1 and not on to 1.4; a new pose of 1.1 gives 1.3.
        if (_written[i] && _written[i]->second == base) base = _written[i]->first;
        const Vec3 moved = base + _fingers[i].Offset;
        bone->SetLocalPosition(moved);
        _written[i] = std::pair(base, moved);
    }
}

}  // namespace fernwick
