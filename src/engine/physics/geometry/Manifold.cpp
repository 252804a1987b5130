/*
 * Builds the contact points between two solids from the features that face each other along the
 * separation normal. BuildManifold fetches both features in world space, takes the one that faces
 * the other solid more squarely as the base, and has PartOver cut the other down to the base's
 * outline. The corners that remain become candidates with a gap measured along the normal, and
 * KeepWidest reduces them to what a Manifold can hold. The normal must be settled before the gaps
 * are measured, since each point is stored relative to it.
 */
#include "engine/physics/geometry/Manifold.h"

namespace engine::physics {
namespace {

// Cutting a convex outline by one plane adds at most one corner, so a full feature cut by every
// side of another stays within twice MaxCorners. The two spare places satisfy the check in Clip
// that leaves room for two writes a turn.
constexpr int MaxClipped = 2 * Feature::MaxCorners + 2;

/// An edge or a polygon that is being cut down.
struct Outline {
    std::array<Vec3, MaxClipped> corners;
    int count = 0;

    /// Keeps what lies behind the plane.
    void Clip(Vec3 planePoint, Vec3 outwards) {
        std::array<float, MaxClipped> heights;
        bool anyOutside = false;
        for (int i = 0; i < count; ++i) anyOutside |= (heights[i] = Dot(corners[i] - planePoint, outwards)) > 0;
        if (!anyOutside) return;

        // The writes below overtake the reads: a turn can add two corners, so the source has to be
        // a copy.
        const Outline whole = *this;
        count = 0;
        for (int i = 0; i < whole.count && count + 2 <= MaxClipped; ++i) {
            const int next = (i + 1) % whole.count;
            if (heights[i] <= 0) corners[count++] = whole.corners[i];
            // An edge has one side, but the loop walks it there and back. Without this its
            // crossing would be added twice.
            const bool sameEdgeAgain = whole.count == 2 && i == 1;
            if ((heights[i] <= 0) != (heights[next] <= 0) && !sameEdgeAgain) {
                // Heights of 3 and -1 cross at 3 / (3 + 1) = 0.75 of the way. One height is above
                // zero and the other is not, so the divisor cannot be zero.
                corners[count++] =
                    Lerp(whole.corners[i], whole.corners[next], heights[i] / (heights[i] - heights[next]));
            }
        }
    }
};

struct Candidates {
    std::array<Manifold::Point, MaxClipped + 1> points;
    int count = 0;

    template <class Score>
    const Manifold::Point& Best(Score score) const {
        // Needs at least one point. The reference leads into `points`, which lets KeepWidest tell
        // candidates apart by address.
        return *std::ranges::max_element(points.begin(), points.begin() + count, {}, score);
    }
};

Feature WorldFeature(const Solid& solid, Vec3 direction) {
    const Mat3 axes = glm::mat3_cast(solid.pose.rotation);
    // A vector times a rotation matrix applies its inverse, which brings the direction into the
    // solid's own space.
    Feature feature = solid.shape.FeatureTowards(direction * axes);
    for (int i = 0; i < feature.count; ++i) feature.corners[i] = solid.pose.position + axes * feature.corners[i];
    feature.normal = axes * feature.normal;
    return feature;
}

/// The part of `other` that lies over `base`, seen along `up`.
Outline PartOver(const Feature& other, const Feature& base, Vec3 up) {
    Outline outline;
    outline.count = other.count;
    std::copy_n(other.corners.begin(), other.count, outline.corners.begin());

    const Vec3 firstEdge = base.corners[1] - base.corners[0];
    if (base.IsPolygon()) {
        Vec3 area;
        for (int i = 2; i < base.count; ++i)
            area += Cross(base.corners[i - 1] - base.corners[0], base.corners[i] - base.corners[0]);
        // The summed area shows which way the corners run about `up`. Flipping the axis to match
        // keeps the cutting planes facing outwards for either winding.
        const Vec3 axis = up * Sign(Dot(area, up));
        for (int i = 0; i < base.count; ++i) {
            outline.Clip(base.corners[i], Cross(base.corners[(i + 1) % base.count] - base.corners[i], axis));
        }
        return outline;
    }

    // Two edges share more than a point only when they run side by side.
    constexpr float Parallel = 0.998f;
    const Vec3 along = UnitOr(ProjectOnPlane(firstEdge, up), {});
    if (Abs(Dot(along, UnitOr(other.corners[1] - other.corners[0], {}))) < Parallel) return {};
    outline.Clip(base.corners[0], -along);
    outline.Clip(base.corners[1], along);
    return outline;
}

/// Keeps the deepest point and the three that span the most area with it.
void KeepWidest(const Candidates& candidates, Manifold& manifold) {
    if (candidates.count <= Manifold::MaxPoints) {
        manifold.count = candidates.count;
        std::copy_n(candidates.points.begin(), candidates.count, manifold.points.begin());
        return;
    }
    using Point = Manifold::Point;
    const Point& deepest = candidates.Best([](const Point& p) { return -p.gap; });
    const Point& furthest =
        candidates.Best([&](const Point& p) { return DistanceSquared(p.onFirst, deepest.onFirst); });
    // Lies across the line from deepest to furthest, so its extremes are the widest points on
    // either side.
    const Vec3 aside = Cross(furthest.onFirst - deepest.onFirst, manifold.normal);
    const Point& left = candidates.Best([&](const Point& p) { return Dot(p.onFirst - deepest.onFirst, aside); });
    const Point& right = candidates.Best([&](const Point& p) { return -Dot(p.onFirst - deepest.onFirst, aside); });

    // Opposite corners follow each other, which settles the solver soonest.
    manifold.points[manifold.count++] = deepest;
    manifold.points[manifold.count++] = furthest;
    for (const Point* side : {&left, &right}) {
        // With no candidate on one side, the deepest or furthest point can win with a score of 0
        // and must not be added again.
        if (side != &deepest && side != &furthest) manifold.points[manifold.count++] = *side;
    }
}

}  // namespace

Manifold BuildManifold(const Solid& first, const Solid& second, const Separation& separation, float reach) {
    constexpr float TooSteep = 0.5f;
    constexpr float MissedDepth = 0.001f;

    Manifold manifold{separation.normal};
    const Feature ofFirst = WorldFeature(first, -separation.normal);
    const Feature ofSecond = WorldFeature(second, separation.normal);

    Candidates candidates;
    float leastGap = Infinity;
    if (ofFirst.count > 1 && ofSecond.count > 1) {
        // An edge scores -1, the least a cosine can be, so a polygon that faces the other solid at
        // all is preferred as base.
        const float firstFacing = ofFirst.IsPolygon() ? -Dot(ofFirst.normal, separation.normal) : -1;
        const float secondFacing = ofSecond.IsPolygon() ? Dot(ofSecond.normal, separation.normal) : -1;
        const bool firstIsBase = firstFacing > secondFacing + 1e-5f;
        const Feature& base = firstIsBase ? ofFirst : ofSecond;
        const float facing = Max(firstFacing, secondFacing);

        // The search leaves a little noise in the normal, which would make resting things creep.
        if (facing > Manifold::FaceOn) manifold.normal = firstIsBase ? -base.normal : base.normal;
        const Vec3 up = firstIsBase ? -manifold.normal : manifold.normal;
        const Vec3 edge = base.corners[1] - base.corners[0];
        const Vec3 baseNormal = base.IsPolygon() ? base.normal : UnitOr(ProjectOnPlane(up, edge), {});

        const float slope = Dot(baseNormal, up);
        const Outline outline = slope > TooSteep ? PartOver(firstIsBase ? ofSecond : ofFirst, base, up) : Outline{};
        for (int i = 0; i < outline.count; ++i) {
            const Vec3 corner = outline.corners[i];
            // Dividing by the slope turns the distance square to the base into one along `up`:
            // 0.01 at a slope of 0.8 gives 0.0125. The TooSteep test keeps the divisor above 0.5.
            const float gap = Dot(corner - base.corners[0], baseNormal) / slope;
            if (gap > reach) continue;
            candidates.points[candidates.count++] = {firstIsBase ? corner - up * gap : corner, gap};
            leastGap = Min(leastGap, gap);
        }
    }
    // With nothing clipped, `leastGap` is still infinite and any finite gap gets in.
    if (leastGap > separation.gap + MissedDepth)
        candidates.points[candidates.count++] = {separation.OnFirst(), separation.gap};

    KeepWidest(candidates, manifold);
    return manifold;
}

}  // namespace engine::physics
