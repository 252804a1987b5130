#pragma once

#include "engine/animation/clips/AnimationClip.h"

namespace engine {

/// All the animations of a glTF file. The tracks of a node named "RootMotion" become root motion, and an animation's
/// extras may hold "length", "loop", "events" and "curves".
struct ClipFile {
    static Asset<ClipFile> Load(const AssetAddress& address);

    std::vector<Asset<AnimationClip>> clips;
};

}  // namespace engine
