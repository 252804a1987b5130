#pragma once

#include "bake/clips/Gait.h"
#include "bake/clips/Keys.h"
#include "bake/clips/Wave.h"

namespace bake::clips {

struct ClipEvent {
    float time = 0;
    std::string function;
    std::variant<std::monostate, int, std::string> argument;
};

/// One clip as its recipe asks for it, with all names looked up and all times in seconds.
struct ClipRecipe {
    std::string name;
    float length = 0;
    float rate = 30;  ///< Frames a second.
    bool loop = false;
    bool mirror = false;
    bool reverse = false;
    float looseness = 1;
    std::vector<Key> keys;
    std::vector<Wave> waves;
    std::optional<Gait> gait;
    std::vector<ClipEvent> events;
    std::vector<int> only;  ///< If any, the clip moves just these bones and those below them.

    /// The controls at even steps from 0 to the length, both included.
    std::vector<Controls> SampleFrames() const;
};

}  // namespace bake::clips
