#include "engine/animation/ik/TwoBoneIK.h"

namespace engine {
namespace {

/// A joint closer than this share of its bone to the straight line says nothing about which way it folds.
constexpr float StraightLimb = 0.02f;

}  // namespace

void TwoBoneIK::Run() {
    upperTurn = lowerTurn = IdentityRotation;
    const float upper = Distance(start, middle);
    const float lower = Distance(middle, end);
    if (upper < VectorEpsilon || lower < VectorEpsilon || Approximately(start, target)) return;

    const Vec3 along = Direction(start, end);
    Vec3 bend = ProjectOnPlane(middle - start, along);
    if (Length(bend) < StraightLimb * upper) bend = ProjectOnPlane(bendHint, along);
    bend = IsZero(bend) ? Perpendicular(along) : Normalized(bend);

    const float reach = Clamp(Distance(start, target), Abs(upper - lower) + VectorEpsilon, upper + lower);
    const float foot = (Square(reach) + Square(upper) - Square(lower)) / (2 * reach);
    const Vec3 foldedMiddle = along * foot + bend * std::sqrt(Max(Square(upper) - Square(foot), 0));

    const Quat swing = FromToRotation(along, target - start);
    upperTurn = swing * FromToRotation(middle - start, foldedMiddle);
    lowerTurn = swing * FromToRotation(end - middle, along * reach - foldedMiddle);
}

}  // namespace engine
