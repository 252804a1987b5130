#pragma once

namespace engine {
class Animator;
}

namespace fernwick {

/// The weight with which a hand reaches: it rises while a reach is wanted and falls while it is not, over a
/// duration, so that a reach never snaps in or out, and resumes from wherever it stands.
struct HandReachFade {
    float weight = 0;  ///< Now; it may dip just below 0 on the way out, where it rests.
    bool isWanted = false;

    /// One pass of the animator's IK; false when the weight has fallen below 0 and the hand is left as animated.
    bool Step(const engine::Animator& animator, float duration);
};

}  // namespace fernwick
