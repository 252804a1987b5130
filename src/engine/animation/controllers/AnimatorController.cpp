/*
 * Looks up the states and parameters of a controller and works out how long its motions last. Ids
 * are matched by hash. Lengths are taken from the slots passed in, so the same motion can be
 * measured with other clips in its slots.
 */
#include "engine/animation/controllers/AnimatorController.h"

namespace engine {
namespace {

/// The length of a state that has no clip, or only a still pose.
constexpr float DefaultLength = 1;

}  // namespace

bool AnimatorTransition::Condition::Holds(std::span<const float> parameters) const {
    const float actual = parameters[parameter];
    switch (test) {
        case Test::Equal: return actual == value;
        case Test::NotEqual: return actual != value;
        case Test::Greater: return actual > value;
        case Test::Less: return actual < value;
    }
    return false;
}

const AnimatorState* AnimatorLayer::FindState(AnimatorId id) const {
    const auto found = std::ranges::find(states, id.hash, &AnimatorState::hash);
    return found == states.end() ? nullptr : &*found;
}

int AnimatorController::FindParameter(AnimatorId id) const {
    const auto found = std::ranges::find(parameters, id.hash, &AnimatorParameter::hash);
    return found == parameters.end() ? Motion::None : int(found - parameters.begin());
}

std::vector<float> AnimatorController::InitialParameters() const {
    std::vector<float> values;
    for (const AnimatorParameter& parameter : parameters) values.push_back(parameter.initial);
    return values;
}

float CycleLength(const Motion& motion, std::span<const ClipSlot> slots) {
    // `slot` must be a real index here; `CollectClips` passes on no motion without one.
    const AnimationClip* clip = slots[motion.slot].clip.get();
    if (!clip || clip->length <= 0) return DefaultLength;
    const float distance = clip->rootKeys.empty() ? 0 : Length(clip->rootKeys.back().position);
    const bool paced = motion.groundSpeed > 0 && distance > VectorEpsilon;
    // A clip that travels 3 units at a ground speed of 1.5 takes 2 seconds, whatever its own
    // length; a speed of 2 makes that 1.
    return (paced ? distance / motion.groundSpeed : clip->length) / motion.speed;
}

float CycleLength(std::span<const WeightedMotion> blend, std::span<const ClipSlot> slots) {
    const bool anySynced = std::ranges::any_of(blend, [](const WeightedMotion& part) { return part.motion->synced; });
    float sum = 0;
    float total = 0;
    for (const auto& [motion, weight] : blend) {
        // Once any part is synced, the others have no say. With synced parts of 1 s at weight 0.25
        // and 2 s at 0.5, the result is 1.25 / 0.75, about 1.67 s.
        if (anySynced && !motion->synced) continue;
        sum += weight * CycleLength(*motion, slots);
        total += weight;
    }
    return total > 0 ? sum / total : DefaultLength;
}

bool IsLooping(std::span<const WeightedMotion> blend, std::span<const ClipSlot> slots) {
    // One looping clip is enough; an empty blend does not loop.
    return std::ranges::any_of(blend, [&](const WeightedMotion& part) {
        return slots[part.motion->slot].clip && slots[part.motion->slot].clip->loop;
    });
}

}  // namespace engine
