#pragma once

#include <map>
#include <optional>

#include "engine/animation/clips/AnimationClip.h"
#include "engine/animation/controllers/Motion.h"
#include "engine/base/Hash.h"

namespace engine {

/// A state or a parameter, by its name or by the `NameHash` of it.
struct AnimatorId {
    constexpr AnimatorId(int32_t id) : hash(id) {}
    constexpr AnimatorId(std::string_view name) : hash(NameHash(name)) {}
    constexpr AnimatorId(const char* name) : hash(NameHash(name)) {}
    AnimatorId(const std::string& name) : hash(NameHash(name)) {}

    int32_t hash;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int32_t hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float initial = 0;
};

struct AnimatorTransition {
    struct Condition {
        enum class Test { Equal, NotEqual, Greater, Less };

        bool Holds(std::span<const float> parameters) const;

        int parameter = 0;
        Test test = Test::NotEqual;
        float value = 0;
    };

    int target = 0;  ///< Index of a state of the same layer.
    std::vector<Condition> conditions;
    std::vector<int> triggers;  ///< The parameters that taking the transition uses up.
    /// Normalised time that the state must reach. With neither this nor conditions, the fade ends as the state does.
    std::optional<float> exitTime;
    float fade = 0;  ///< Seconds.
};

struct AnimatorState {
    std::string name;
    int32_t hash = 0;
    Motion motion;
    int speedParameter = Motion::None;  ///< Multiplies the pace of the motion.
    float cycleOffset = 0;              ///< How far into its cycle a loop starts, in 0..1.
    int cycleOffsetParameter = Motion::None;
    std::vector<AnimatorTransition> transitions;

    float length = 0;  ///< Seconds, with the controller's own clips and every parameter at its initial value.
    bool loop = false;
};

struct AnimatorLayer {
    /// Null when there is none.
    const AnimatorState* FindState(AnimatorId id) const;

    std::string name;
    float weight = 1;
    bool additive = false;
    bool ikPass = false;
    /// Weights by the name of an object, each also for all below it. When empty, the layer moves everything.
    std::map<std::string, float> mask;
    std::vector<AnimatorState> states;
    int initialState = 0;
    std::vector<AnimatorTransition> anyState;
};

/// A clip as a controller uses it, under the name by which an override can replace it.
struct ClipSlot {
    std::string name;
    Asset<AnimationClip> clip;  ///< May be null.
};

/// The layers, states and parameters that animators share. docs/engine/animation.md has the format.
struct AnimatorController {
    static AnimatorController FromData(const Data& data);

    /// `Motion::None` when there is none.
    int FindParameter(AnimatorId id) const;
    std::vector<float> InitialParameters() const;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<ClipSlot> slots;
};

/// Seconds that one round of a single clip takes.
float CycleLength(const Motion& motion, std::span<const ClipSlot> slots);
/// The same for the clips of a blend that keep in step.
float CycleLength(std::span<const WeightedMotion> blend, std::span<const ClipSlot> slots);
bool IsLooping(std::span<const WeightedMotion> blend, std::span<const ClipSlot> slots);

}  // namespace engine
