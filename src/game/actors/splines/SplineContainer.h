#pragma once

#include <vector>

#include "engine/base/Spline.h"
#include "game/core/Game.h"

namespace fernwick {

/// One authored path, through its points in the container's own space.
struct SplinePath {
    static void Describe(Schema<SplinePath>& schema);

    std::vector<Vec3> points;
    bool closed = false;
};

/// Holds the paths that walkers follow, in its object's space; the first one is the path of a spline point.
class SplineContainer final : public Component {
public:
    static void Describe(Schema<SplineContainer>& schema);

    /// In the container's own space.
    const std::vector<engine::Spline>& Splines() const;

    /// The first path's world position and direction at a share of its length.
    Vec3 WorldPosition(float fraction) const;
    Vec3 WorldTangent(float fraction) const;

    /// Whenever the paths are replaced.
    Event<> Changed;

private:
    std::vector<SplinePath> splines;
    mutable std::vector<engine::Spline> _built;
    mutable bool _isBuilt = false;
};

}  // namespace fernwick
