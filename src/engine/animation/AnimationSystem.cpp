#include "engine/animation/AnimationSystem.h"

#include "engine/scene/FrameLoop.h"

namespace engine {

AnimationSystem::AnimationSystem() {
    FrameLoop::Insert(Phase::FixedAnimation, "Animators.Fixed", this, [this] { Run(true); });
    FrameLoop::Insert(Phase::Animation, "Animators", this, [this] { Run(false); });
}

void AnimationSystem::Run(bool inPhysicsStep) {
    _running = _animators;
    for (const Ref<Animator>& animator : _running) {
        if (!animator || !animator->IsActiveAndEnabled() || animator->IsCulled()) continue;
        const AnimatorUpdateMode mode = animator->UpdateMode();
        if ((mode == AnimatorUpdateMode::Physics) != inPhysicsStep) continue;
        animator->Advance(mode == AnimatorUpdateMode::Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

}  // namespace engine
