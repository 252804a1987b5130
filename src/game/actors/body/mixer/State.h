#pragma once

#include "game/actors/body/mixer/BoneState.h"

namespace fernwick::RagdollVantorMixer {

/// A named way for the whole rig to move, one entry for each bone in the mixer's order. Becoming current switches the
/// flags at once, and blends the visible pose and, unless told otherwise, the drives over the transition time.
struct State {
    static void Describe(Schema<State>& schema);

    State() = default;
    /// With every bone's current values, or else the defaults. Not in transition.
    State(std::string name, float transitionSmooth, bool changeAccuracyImmediately, std::span<const Bone> bones,
          bool isDefault);
    void UpdateState(std::string name, float transitionSmooth, bool changeAccuracyImmediately,
                     std::span<const Bone> bones, bool isDefault);

    void BeginTransition(std::span<Bone> bones);
    /// Poses the animated bones while the transition runs, and says whether it did.
    bool UpdateTransition(std::span<Bone> bones, float deltaTime);
    void ChangeImmediately(std::span<Bone> bones) const;

    std::string name;
    float transitionSmooth = 0;  ///< Seconds.
    /// Seconds since the transition began. Once it reaches `transitionSmooth` the transition has ended, which is
    /// where a state that is loaded or made starts.
    float transitionTimer = std::numeric_limits<float>::max();
    std::vector<BoneState> bonesStates;
    bool changeAccuracyImmediately = false;

private:
    void Apply(std::span<Bone> bones, bool changeAccuracyImmediately) const;
};

}  // namespace fernwick::RagdollVantorMixer
