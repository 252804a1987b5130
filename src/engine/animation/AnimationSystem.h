#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/playback/AheadMixes.h"
#include "engine/scene/System.h"

namespace engine {

/// Updates the enabled animators, in the order in which they were enabled.
class AnimationSystem final : public System {
public:
    AnimationSystem();

    void Add(Animator& animator) { _animators.push_back(animator); }
    void Remove(Animator& animator) { std::erase(_animators, &animator); }

private:
    /// Begins a round of poses for the workers to mix ahead of the updates.
    void MixAhead(bool inPhysicsStep);
    void Run(bool inPhysicsStep);
    /// How far an animator moves on in this update, if it does.
    static std::optional<float> DueSeconds(const Animator* animator, bool inPhysicsStep);

    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<Animator>> _running;  ///< A copy, since listeners enable and disable animators.
    AheadMixes _mixes;
};

}  // namespace engine
