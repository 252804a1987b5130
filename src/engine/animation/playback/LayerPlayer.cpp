/*
 * Runs the states of one animation layer and turns each frame into clip steps with weights.
 * `_playing` holds the states from oldest to newest; the last is the current one, and the others
 * fade out beneath it. `Advance` first takes at most one due transition, then moves the states on
 * and drops the faded ones. `_steps` and `_blend` are reused, so a returned span holds only until
 * the next call that refills it.
 */
#include "engine/animation/playback/LayerPlayer.h"

namespace engine {
namespace {

constexpr size_t MaxFadingStates = 4;
/// Frame times that add up to a fade's length do so only to within rounding.
constexpr float FadeTolerance = 1e-5f;

}  // namespace

LayerPlayer::LayerPlayer(const AnimatorLayer& layer, std::span<float> parameters, std::span<const ClipSlot> slots)
    : _layer(layer), _parameters(parameters), _slots(slots) {
    // Room for the most that can play at once, so that no change of state allocates.
    size_t clips = 0;
    for (const AnimatorState& state : layer.states) clips = std::max(clips, state.motion.ClipCount());
    _playing.reserve(MaxFadingStates + 1);
    _blend.reserve(clips);
    // Up to four states fade while a fifth comes in, each with at most `clips` parts: 6 clips need
    // room for 30 steps.
    _steps.reserve(clips * (MaxFadingStates + 1));
    Start(layer.states[layer.initialState], 0);
}

void LayerPlayer::Start(const AnimatorState& state, float fadeSeconds, float normalizedTime) {
    if (fadeSeconds > 0) {
        const float progress = FadeProgress();
        // Freezes the mix of an interrupted fade as the new starting point. A quarter of the way
        // from one state to another, the shares become 0.75 and 0.25, and the next state fades in
        // over both.
        for (Playing& playing : _playing) playing.share *= 1 - progress;
        _playing.back().share = progress;
    } else {
        _playing.clear();
    }
    // A fade that was asked for and never began must not fire its state's events.
    if (_playing.size() > 1 && _playing.back().share == 0) _playing.pop_back();
    if (_playing.size() > MaxFadingStates) {
        const auto faintest = std::ranges::min_element(_playing.begin() + 1, _playing.end(), {}, &Playing::share);
        const float share = faintest->share;
        _playing.erase(faintest);
        // Scales the remaining shares back to a sum of 1: after a share of 0.05 is dropped, the
        // others are divided by 0.95.
        for (Playing& playing : _playing) playing.share /= 1 - share;
    }

    const float length = CycleLength(Blend(state), _slots);
    _playing.push_back({&state, normalizedTime, normalizedTime, normalizedTime * length, 0, length});
    _fadeSeconds = fadeSeconds;
    _fadeElapsed = 0;
}

std::span<const ClipStep> LayerPlayer::Advance(float seconds) {
    TakeDueTransition();

    // Outgoing states move only for what is left of the fade. With 0.04 seconds left in a frame of
    // 0.1, they advance by 0.04 and the current state by 0.1.
    const float fadingSeconds = Clamp(seconds, 0, Max(_fadeSeconds - _fadeElapsed, 0));
    _fadeElapsed += fadingSeconds;
    if (_fadeElapsed + FadeTolerance >= _fadeSeconds) _fadeElapsed = _fadeSeconds;
    const float progress = FadeProgress();

    _steps.clear();
    for (size_t i = 0; i + 1 < _playing.size(); ++i)
        Advance(_playing[i], fadingSeconds, _playing[i].share * (1 - progress));
    Advance(_playing.back(), seconds, progress);
    // Comes after the steps are gathered, so the outgoing states still give a last step, at weight
    // 0. The exact comparison relies on the snap to `_fadeSeconds` above.
    if (progress == 1) _playing.erase(_playing.begin(), _playing.end() - 1);
    return _steps;
}

void LayerPlayer::Follow(const LayerPlayer& other) {
    _playing = other._playing;
    _fadeSeconds = other._fadeSeconds;
    _fadeElapsed = other._fadeElapsed;
}

void LayerPlayer::Advance(Playing& playing, float seconds, float weight) {
    const AnimatorState& state = *playing.state;
    const bool starts = !std::exchange(playing.started, true);
    // Read once, so that choosing the offset for the next state does not jolt this one.
    if (starts) {
        const bool fixed = state.cycleOffsetParameter == Motion::None;
        playing.cycleOffset = fixed ? state.cycleOffset : _parameters[state.cycleOffsetParameter];
    }
    if (state.speedParameter != Motion::None) seconds *= _parameters[state.speedParameter];

    const std::span<const WeightedMotion> blend = Blend(state);
    const double previousSeconds = std::exchange(playing.seconds, playing.seconds + seconds);
    playing.length = CycleLength(blend, _slots);
    // Adds this frame's part of a cycle instead of dividing the total seconds, so a blend that
    // changes its length does not make the phase jump. If the length goes from 1 to 2 seconds at
    // phase 3, the phase goes on from 3 and not from 1.5.
    playing.previousPhase = std::exchange(playing.phase, playing.phase + double(seconds) / playing.length);

    const auto heaviest = std::ranges::max_element(blend, {}, &WeightedMotion::weight);
    for (const WeightedMotion& part : blend) {
        const Motion& motion = *part.motion;
        const AnimationClip* clip = _slots[motion.slot].clip.get();
        if (!clip) continue;
        const double offset = clip->loop ? playing.cycleOffset : 0;
        const double cycle = motion.synced ? 0 : CycleLength(motion, _slots);
        // Synced clips share the state's phase whatever their own lengths. The others divide the
        // state's seconds by their own cycle.
        const double from = motion.synced ? playing.previousPhase : previousSeconds / cycle;
        const double to = motion.synced ? playing.phase : playing.seconds / cycle;
        _steps.push_back({motion.slot, from + offset, to + offset, weight * part.weight, &part == &*heaviest, starts});
    }
}

std::span<const WeightedMotion> LayerPlayer::Blend(const AnimatorState& state) {
    _blend.clear();
    state.motion.CollectClips(_parameters, 1, _blend);
    return _blend;
}

void LayerPlayer::TakeDueTransition() {
    const Playing& playing = _playing.back();
    const auto take = [&](const AnimatorTransition& transition) {
        // Clears only the triggers of the transition taken, so that they fire it once; others stay
        // set.
        for (const int trigger : transition.triggers) _parameters[trigger] = 0;
        Start(_layer.states[transition.target], transition.fade);
    };

    for (const AnimatorTransition& transition : _layer.anyState) {
        // Only a trigger restarts a state: any other condition would go on holding.
        const bool alreadyThere = &_layer.states[transition.target] == playing.state && transition.triggers.empty();
        // Returns at once, as `Start` changes `_playing` and leaves the `playing` reference
        // invalid.
        if (!alreadyThere && IsDue(transition, playing)) return take(transition);
    }
    // A state's own transitions wait for the fade to end, whereas those of `anyState` can
    // interrupt it.
    if (IsInTransition()) return;
    for (const AnimatorTransition& transition : playing.state->transitions) {
        if (IsDue(transition, playing)) return take(transition);
    }
}

bool LayerPlayer::IsDue(const AnimatorTransition& transition, const Playing& playing) const {
    if (transition.conditions.empty()) {
        // Without an exit time, the fade is timed to end with the first cycle: a fade of 0.5
        // seconds in a cycle of 2 begins at phase 0.75. A state that has not yet advanced is not
        // left this way.
        return playing.started && playing.phase >= transition.exitTime.value_or(1 - transition.fade / playing.length);
    }
    for (const AnimatorTransition::Condition& condition : transition.conditions) {
        if (!condition.Holds(_parameters)) return false;
    }
    if (!transition.exitTime) return true;

    // A loop can be left at its exit time in any round.
    const double exit = *transition.exitTime;
    const bool eachRound = playing.state->loop && exit <= 1;
    // True only in the step that crosses the exit time. With an exit of 0.75, going from phase 1.7
    // to 1.8 raises the floor from 0 to 1; from 1.8 to 1.9 it stays at 1.
    return playing.phase >= exit &&
           (!eachRound || std::floor(playing.phase - exit) > std::floor(playing.previousPhase - exit));
}

AnimatorStateInfo LayerPlayer::InfoOf(const Playing& playing) {
    // The phase is not wrapped, so 2.25 means a quarter into the third round.
    return {playing.state->hash, float(playing.phase), playing.length, playing.state->loop};
}

}  // namespace engine
