#pragma once

#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct Motion;

struct WeightedMotion {
    const Motion* motion;
    float weight;
};

/// What a state plays: one clip, a blend tree over one or two parameters, or nothing.
struct Motion {
    static constexpr int None = -1;

    int slot = None;        ///< Index of the controller's clip slot, for a clip.
    float speed = 1;        ///< Playback rate of a clip.
    float groundSpeed = 0;  ///< If not 0, a clip is paced so that its root covers this many metres a second.
    bool synced = true;     ///< Synced clips of a tree keep in step; the others run at their own pace.

    int parameterX = None;
    int parameterY = None;
    std::vector<Motion> children;  ///< In a tree over one parameter, in rising order.
    Vec2 at;                       ///< The parameter values at which this child has all the weight.

    /// Appends the clips that have a share of `weight`.
    void CollectClips(std::span<const float> parameters, float weight, std::vector<WeightedMotion>& clips) const;
    /// The most that `CollectClips` can append: every clip of the tree.
    size_t ClipCount() const;

private:
    float PlanarInfluence(const Motion& child, Vec2 point) const;
};

}  // namespace engine
