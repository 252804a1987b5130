#pragma once

#include "bake/clips/Skeleton.h"

namespace bake::clips {

/// Where a hand should be and how it should face; whatever is left out stays as it is. Given for a right arm on an
/// upright chest.
struct HandGoal {
    std::optional<Vec3> hold;    ///< The middle of the fist.
    std::optional<Vec3> palm;    ///< Where the palm faces.
    std::optional<Vec3> point;   ///< Where straight fingers point.
    std::optional<Vec3> handle;  ///< Where the top of something held points: the thumb's side.
    float flare = 0;             ///< Degrees by which the elbow is lifted from where it would hang.
};

/// Works one arm, from collarbone to fingertips. Arms are always stored as joint angles, so that they move in arcs
/// between keys; a goal is only a way of finding those angles.
class ArmRig {
public:
    ArmRig(const Skeleton& skeleton, Side side);

    /// Sets the arm's controls so that the hand meets the goal.
    void Aim(Controls& pose, const HandGoal& goal) const;

    /// `groundToChest` takes a pin from the ground into the space of an upright chest.
    void Solve(const Controls& pose, const Pose& groundToChest, BoneRotations& bones) const;

private:
    struct Angles {
        float shrug, reach, forward, out, twist, elbow, roll, wrist, tilt;
    };
    struct Shape {
        Quat collar, upper, lower, hand;
        Vec3 shoulder, wrist, hold;
    };

    Angles ReadAngles(const Controls& pose) const;
    Shape ShapeOf(const Angles& angles) const;
    void MoveHand(Angles& angles, Vec3 hold, Vec3 pole, float extension) const;
    void TurnHand(Angles& angles, Quat hand) const;
    void CurlFingers(const Controls& pose, BoneRotations& bones) const;

    Side _side;
    std::string _part;
    bool _hasCollar;
    Vec3 _collar, _shoulder;
    float _upperLength, _lowerLength;
    Quat _upperRest, _lowerRest, _handRest;
    Vec3 _holdOffset;  ///< From the wrist, in the hand's frame.
};

}  // namespace bake::clips
