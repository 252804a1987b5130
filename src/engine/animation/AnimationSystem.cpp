#include "engine/animation/AnimationSystem.h"

#include "engine/jobs/Jobs.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

AnimationSystem::AnimationSystem() {
    // The poses are handed to the workers before the updates that come ahead of the animators' own, the physics
    // step's before its fixed updates and the frame's before its updates, which they mix meanwhile; waking the
    // workers only as the animators' own turn came left most of the poses to the main thread, since the updates from
    // the start of the list met the workers coming from its end soon after they woke.
    FrameLoop::Insert(
        Phase::FixedUpdate, "Animators.Ahead", this, [this] { MixAhead(true); }, -1);
    FrameLoop::Insert(Phase::FixedAnimation, "Animators.Fixed", this, [this] { Run(true); });
    FrameLoop::Insert(
        Phase::Update, "Animators.Ahead", this, [this] { MixAhead(false); }, -1);
    FrameLoop::Insert(Phase::Animation, "Animators", this, [this] { Run(false); });
}

void AnimationSystem::MixAhead(bool inPhysicsStep) {
    // The workers mix the poses, from the last animator back, while here the updates run in turn as they always have,
    // with their transitions, root motion, IK and events. An update takes the pose mixed for it if what came between
    // left its animator as it was, and mixes its own otherwise, or if no worker has come to it. An animator that has
    // been enabled, or has been given a pose to make, since the round began makes its own.
    if (Jobs::WorkerCount() == 0) return;
    _mixes.Begin(int(_animators.size()));
    for (const Ref<Animator>& animator : _animators) {
        if (const std::optional<float> seconds = DueSeconds(animator, inPhysicsStep)) {
            animator->MixAhead(*seconds, _mixes);
        }
    }
    _mixes.Start();
}

void AnimationSystem::Run(bool inPhysicsStep) {
    _running = _animators;
    for (const Ref<Animator>& animator : _running) {
        if (const std::optional<float> seconds = DueSeconds(animator, inPhysicsStep)) {
            animator->Advance(*seconds);
        } else if (animator && animator->IsActiveAndEnabled()) {
            // Out of view from the start, it binds its clips now all the same, with everyone else's.
            animator->BindClips();
        }
    }
    _mixes.Finish();
}

std::optional<float> AnimationSystem::DueSeconds(const Animator* animator, bool inPhysicsStep) {
    if (!animator || !animator->IsActiveAndEnabled() || animator->IsCulled()) return std::nullopt;
    const AnimatorUpdateMode mode = animator->UpdateMode();
    if ((mode == AnimatorUpdateMode::Physics) != inPhysicsStep) return std::nullopt;
    return mode == AnimatorUpdateMode::Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
}

}  // namespace engine
