#pragma once

#include <span>

#include "bake/clips/Controls.h"

namespace bake::clips {

/// Lets the back, head and arms trail their keys and swing a little past them, and the hands drag behind the arms.
/// `looseness` scales it: 0 for a robot, 1 for most people, 2 for a drunk. A loop's last frame repeats its first.
void AddFollowThrough(std::span<Controls> frames, float frameTime, bool loop, float looseness);

}  // namespace bake::clips
