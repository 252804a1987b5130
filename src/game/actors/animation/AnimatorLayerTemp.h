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

    std::string name;
    int32_t hash = 0;    ///< Of the name, unless content gives it.
    float duration = 0;  ///< Seconds of one round.
    bool isLooping = false;

private:
    void HashName();
};

/// One layer of the controller, with its states by hash and the weight that it glides to.
struct AnimatorLayerTemp {
    static void Describe(Schema<AnimatorLayerTemp>& schema);

    std::string name;
    int id = 0;  ///< The animator's index of the layer.
    std::vector<AnimatorStateTemp> states;

    std::unordered_map<int32_t, AnimatorStateTemp> statesDictionary;
    float weightLerp = 0;
    float weightTarget = 0;
};

}  // namespace fernwick
