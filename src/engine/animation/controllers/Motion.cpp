/*
 * Counts the clips in a tree of motions and shares out weight among them for given parameters.
 * `CollectClips` walks down from the root, each tree splitting the weight it was handed among its
 * children, until the clips at the leaves are appended with their share.
 */
#include "engine/animation/controllers/Motion.h"

#include <algorithm>

namespace engine {
namespace {

/// Smoothed parameters never quite arrive, and a clip that cannot be seen is not worth sampling.
constexpr float NegligibleShare = 0.002f;

}  // namespace

size_t Motion::ClipCount() const {
    if (children.empty()) return slot != None ? 1 : 0;
    size_t count = 0;
    for (const Motion& child : children) count += child.ClipCount();
    return count;
}

void Motion::CollectClips(std::span<const float> parameters, float weight, std::vector<WeightedMotion>& clips) const {
    if (children.empty()) {
        if (slot != None) clips.push_back({this, weight});
        return;
    }

    const float x = parameters[parameterX];
    if (parameterY != None) {
        const Vec2 point(x, parameters[parameterY]);
        float total = 0;
        for (const Motion& child : children) total += PlanarInfluence(child, point);
        for (const Motion& child : children) {
            const float influence = PlanarInfluence(child, point);
            // Dividing by the total makes the shares add up to the weight handed in. Only a child
            // with influence gets here, so the total is above 0.
            if (influence > 0) child.CollectClips(parameters, weight * influence / total, clips);
        }
        return;
    }

    const auto above = std::ranges::find_if(children, [x](const Motion& child) { return child.at.x > x; });
    if (above == children.begin()) return above->CollectClips(parameters, weight, clips);
    const auto below = above - 1;
    const float share = above == children.end() ? 0 : InverseLerp(below->at.x, above->at.x, x);
    if (share < NegligibleShare) return below->CollectClips(parameters, weight, clips);
    if (share > 1 - NegligibleShare) return above->CollectClips(parameters, weight, clips);
    // With children at 0 and 2 and x at 0.5, the share is 0.25, so the lower child gets 0.75 of
    // the weight.
    below->CollectClips(parameters, weight * (1 - share), clips);
    above->CollectClips(parameters, weight * share, clips);
}

// Gradient bands: a child's influence falls to nothing on the way to each of the others.
float Motion::PlanarInfluence(const Motion& child, Vec2 point) const {
    float influence = 1;
    for (const Motion& other : children) {
        const Vec2 way = other.at - child.at;
        // The child itself, and others at the same place, are skipped, as the division would be by
        // 0. With children at (0, 0) and (1, 0), the point (0.25, 0) gives them 0.75 and 0.25.
        if (!IsZero(way)) influence = Min(influence, 1 - Dot(point - child.at, way) / LengthSquared(way));
    }
    return Max(influence, 0);
}

}  // namespace engine
