/*
 * Turns authored point lists into splines when they are first asked for, and samples the first of
 * them in world space, using the owner's position and a zero tangent when there is none.
 */
#include "game/actors/splines/SplineContainer.h"

namespace fernwick {

void SplinePath::Describe(Schema<SplinePath>& schema) {
    schema.Required("points", &SplinePath::points).Field("closed", &SplinePath::closed);
}

void SplineContainer::Describe(Schema<SplineContainer>& schema) { schema.Field("splines", &SplineContainer::splines); }

// Fills a mutable cache and returns a reference to it, so callers may keep pointers to its
// elements only while it is not rebuilt.
const std::vector<engine::Spline>& SplineContainer::Splines() const {
    if (!_isBuilt) {
        _built.clear();
        for (const SplinePath& path : splines) _built.push_back(engine::Spline::Through(path.points, path.closed));
        _isBuilt = true;
    }
    return _built;
}

Vec3 SplineContainer::WorldPosition(float fraction) const {
    if (Splines().empty()) return Owner().Position();
    return Owner().TransformPoint(Splines().front().Position(fraction));
}

Vec3 SplineContainer::WorldTangent(float fraction) const {
    if (Splines().empty()) return {};
    return Owner().TransformVector(Splines().front().Tangent(fraction));
}

}  // namespace fernwick
