#pragma once

#include "engine/animation/controllers/AnimatorController.h"

namespace engine {

struct AnimatorStateInfo {
    int32_t hash = 0;
    float normalizedTime = 0;  ///< Rounds played; it runs on past 1, whether or not the state loops.
    float length = 0;          ///< Seconds of one round, before the speed parameter and the animator's speed.
    bool loop = false;
};

/// The stretch of a clip that was played in one update, in normalised time.
struct ClipStep {
    int slot;
    double from, to;
    float weight;
    bool leads;   ///< Of the clips in a blend, only the heaviest fires its events.
    bool starts;  ///< An event at `from` itself has not been fired yet.
};

/// The state machine of one layer of one animator. It keeps time and weights, and knows nothing of poses.
class LayerPlayer {
public:
    /// The layer, parameters and slots must outlive the player, and stay where they are.
    LayerPlayer(const AnimatorLayer& layer, std::span<float> parameters, std::span<const ClipSlot> slots);

    /// Until the fade is over, the state that was current stays so. With no fade the change is at once.
    void Start(const AnimatorState& state, float fadeSeconds, float normalizedTime = 0);

    /// Takes a transition that is due and moves on. The result is good until the next call.
    std::span<const ClipStep> Advance(float seconds);
    /// What the latest `Advance` played.
    std::span<const ClipStep> Steps() const { return _steps; }

    /// Takes over where another player of the same layer stands, to move on apart from it. Allocates nothing.
    void Follow(const LayerPlayer& other);

    bool IsInTransition() const { return _playing.size() > 1; }
    AnimatorStateInfo Current() const { return InfoOf(_playing.front()); }
    /// Where a fade is going; else the current state.
    AnimatorStateInfo Destination() const { return InfoOf(_playing.back()); }

private:
    struct Playing {
        const AnimatorState* state;
        double phase = 0;  ///< Normalised time, without the cycle offset.
        double previousPhase = 0;
        double seconds = 0;  ///< The clock of the clips that are not synced.
        float cycleOffset = 0;
        float length = 0;
        float share = 1;  ///< Its part of what is fading out.
        bool started = false;
    };

    static AnimatorStateInfo InfoOf(const Playing& playing);
    float FadeProgress() const { return IsInTransition() ? Clamp01(_fadeElapsed / _fadeSeconds) : 1; }
    void TakeDueTransition();
    bool IsDue(const AnimatorTransition& transition, const Playing& playing) const;
    void Advance(Playing& playing, float seconds, float weight);
    std::span<const WeightedMotion> Blend(const AnimatorState& state);

    const AnimatorLayer& _layer;
    std::span<float> _parameters;
    std::span<const ClipSlot> _slots;

    /// The current state first, and the destination of a fade last. Between them, those whose fades were cut short.
    std::vector<Playing> _playing;
    float _fadeSeconds = 0;
    float _fadeElapsed = 0;
    std::vector<WeightedMotion> _blend;
    std::vector<ClipStep> _steps;
};

}  // namespace engine
