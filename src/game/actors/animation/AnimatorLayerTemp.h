#pragma once

#include <unordered_map>

#include "game/core/Game.h"

namespace fernwick {

/// What the game knows of one state of a layer without asking the animator.
struct AnimatorStateTemp {
    static void Describe(Schema<AnimatorStateTemp>& schema);

    AnimatorStateTemp() = default;
    /// The hash is that of the name.
    AnimatorStateTemp(std::string name, float duration, bool isLooping);

    std::string Name;
    int32_t Hash = 0;    ///< Of the name, unless content gives it.
    float Duration = 0;  ///< Seconds of one round.
    bool IsLooping = false;

private:
    void HashName();
};

/// One layer of the controller, with its states by hash and the weight that it glides to.
struct AnimatorLayerTemp {
    static void Describe(Schema<AnimatorLayerTemp>& schema);

    std::string Name;
    int ID = 0;  ///< The animator's index of the layer.
    std::vector<AnimatorStateTemp> States;

    std::unordered_map<int32_t, AnimatorStateTemp> StatesDictionary;
    float WeightLerp = 0;
    float WeightTarget = 0;
};

}  // namespace fernwick
