/*
 * Poses one arm from named controls, and works back from a wanted hand to those controls.
 * Everything is computed as for a right arm beside an upright chest; OnSide mirrors positions on
 * the way in and rotations on the way out. ShapeOf turns joint angles into directions and
 * positions, while MoveHand and TurnHand change the angles to suit a target, so Aim and Solve
 * alternate the two for a fixed number of rounds. Aim writes the angles back into the pose; Solve
 * leaves the pose alone and fills in bones.
 */
#include "bake/clips/ArmRig.h"

#include "bake/clips/Limb.h"

namespace bake::clips {
namespace {

/// Moving the hand moves the collarbone and turns the wrist, each of which moves the hand a little again.
constexpr int AimRounds = 8;
/// An arm that reaches for a goal never locks its elbow.
constexpr float RelaxedExtension = 0.992f;
/// The forearm takes this much of the hand's roll, which keeps the skin of the wrist from wringing.
constexpr float ForearmRollShare = 0.55f;

// The rotation vector has no part along the hanging arm, so a swing brings in no twist and
// MoveHand can read both angles straight back.
Quat SwingOf(float forward, float out) { return FromRotationVector(Vec3(-forward, 0, out) * DegToRad); }

/// Elbows hang down and a little out: behind a low hand, beside a high one.
Vec3 NaturalPole(Vec3 along, float flare) {
    // For a hand straight below, along.y is -1 and the pole is (0.4, -0.8, -0.7); straight above,
    // it is (0.9, -0.8, 0.2).
    const Vec3 pole(0.4f + 0.5f * Max(along.y, 0), -0.8f, -0.25f + 0.45f * along.y);
    return AngleAxis(flare, along) * pole;
}

std::optional<Quat> HandFrame(const HandGoal& goal, Vec3 forearm) {
    // The palm is met exactly, and a handle only as nearly as that allows: its part square to the
    // palm becomes the thumb's side.
    if (goal.palm) {
        const Vec3 fingers = goal.handle ? Cross(*goal.handle, *goal.palm) : goal.point.value_or(forearm);
        const Vec3 along = ProjectOnPlane(fingers, *goal.palm);
        return LimbFrame(along, Cross(*goal.palm, along));
    }
    if (goal.handle) return LimbFrame(ProjectOnPlane(goal.point.value_or(forearm), *goal.handle), *goal.handle);
    return std::nullopt;
}

}  // namespace

ArmRig::ArmRig(const Skeleton& skeleton, Side side)
    : _side(side), _part(ArmOf(side)), _hasCollar(skeleton.Has(BoneName(side, "Shoulder"))) {
    const auto at = [&](std::string_view bone) { return OnSide(side, skeleton.PositionOf(BoneName(side, bone))); };
    const Vec3 elbow = at("LowerArm");
    const Vec3 wrist = at("Hand");
    const Vec3 thumbwards = at("Index1") - at("Ring1");
    _shoulder = at("UpperArm");
    // Without a collar bone the two points coincide, so the collar's turn cannot shift the
    // shoulder in ShapeOf.
    _collar = _hasCollar ? at("Shoulder") : _shoulder;
    _upperLength = Distance(_shoulder, elbow);
    _lowerLength = Distance(elbow, wrist);
    _upperRest = LimbFrame(elbow - _shoulder, thumbwards);
    _lowerRest = LimbFrame(wrist - elbow, thumbwards);
    _handRest = LimbFrame(at("Middle1") - wrist, thumbwards);
    _holdOffset = Inverse(_handRest) * (at("Hold") - wrist);
}

ArmRig::Angles ArmRig::ReadAngles(const Controls& pose) const {
    const auto dial = [&](const char* name) { return ValueOf(pose, _part + '.' + name); };
    // The values must keep the order of the fields in Angles. An elbow below 0 would bend
    // backwards, so it is held at 0.
    return {dial("shrug"),         dial("reach"), dial("forward"), dial("out"), dial("twist"),
            Max(dial("elbow"), 0), dial("roll"),  dial("wrist"),   dial("tilt")};
}

ArmRig::Shape ArmRig::ShapeOf(const Angles& angles) const {
    Shape shape;
    // The collar helps only beyond 55 degrees of swing: an arm 90 degrees out is 35 past that and
    // lifts the collar by 0.17 * 35, about 6 degrees.
    const float raised = Max(Length(Vec2(angles.forward, angles.out)) - 55, 0);
    if (_hasCollar) shape.collar = Euler(0, -angles.reach - 0.07f * angles.forward, angles.shrug + 0.17f * raised);
    // The arm's turns are relative to the chest, not the collar, so a shrug shifts the shoulder
    // without tilting the arm.
    shape.upper = SwingOf(angles.forward, angles.out) * Euler(0, angles.twist, 0);
    shape.lower = shape.upper * Euler(-angles.elbow, 0, 0);
    shape.hand = shape.lower * Euler(-angles.tilt, angles.roll, -angles.wrist);
    shape.shoulder = _collar + shape.collar * (_shoulder - _collar);
    shape.wrist =
        shape.shoulder + shape.upper * Vector::Down * _upperLength + shape.lower * Vector::Down * _lowerLength;
    shape.hold = shape.wrist + shape.hand * _holdOffset;
    return shape;
}

void ArmRig::MoveHand(Angles& angles, Vec3 hold, Vec3 pole, float extension) const {
    const Shape shape = ShapeOf(angles);
    // Takes the present turn of the hand and place of the shoulder as fixed, though the new angles
    // move both. One call therefore only comes closer, and callers repeat it.
    const Vec3 reach = hold - shape.hand * _holdOffset - shape.shoulder;
    const FoldedLimb arm =
        FoldLimb(_upperLength, _lowerLength, ClampLength(reach, extension * (_upperLength + _lowerLength)), pole);

    const Vec3 swing = ToRotationVector(FromToRotation(Vector::Down, arm.upper)) * RadToDeg;
    angles.forward = -swing.x;
    angles.out = swing.z;
    angles.elbow = Angle(arm.upper, arm.lower);
    const Vec3 front = Cross(Cross(arm.outside, arm.upper + arm.lower), arm.upper);
    // With the swing taken out, what is left of the arm's front is a plain turn about the upper
    // arm: the twist that puts the elbow on the pole's side.
    angles.twist = SignedDegrees(Yaw(Inverse(SwingOf(angles.forward, angles.out)) * front));
}

void ArmRig::TurnHand(Angles& angles, Quat hand) const {
    // Undoes the last product in ShapeOf, so the signs here must match the ones there. Roll is
    // kept between -210 and 150: a turn of 170 is stored as -190.
    const Vec3 turn = ToEuler(Inverse(ShapeOf(angles).lower) * hand);
    angles.tilt = -SignedDegrees(turn.x);
    // A forearm rolls further inwards than outwards, so the seam lies on the outward side.
    angles.roll = DeltaAngle(-30, turn.y) - 30;
    angles.wrist = -SignedDegrees(turn.z);
}

void ArmRig::Aim(Controls& pose, const HandGoal& goal) const {
    Angles angles = ReadAngles(pose);
    for (int round = 0; round < AimRounds; ++round) {
        // The move comes first because the turn is measured from the forearm it leaves behind. The
        // turn then shifts the hold slightly, which the next round makes up for.
        if (goal.hold) {
            MoveHand(angles, *goal.hold, NaturalPole(Direction(_shoulder, *goal.hold), goal.flare), RelaxedExtension);
        }
        const Shape shape = ShapeOf(angles);
        if (const std::optional<Quat> hand = HandFrame(goal, shape.lower * Vector::Down)) {
            TurnHand(angles, *hand);
        } else if (goal.point) {
            // A direction for the fingers alone leaves the roll open, so the hand takes the
            // shortest turn from where it is.
            TurnHand(angles, FromToRotation(shape.hand * Vector::Down, *goal.point) * shape.hand);
        }
    }
    // Shrug and reach are missing because neither step changes them; they only shape the result.
    const std::pair<const char*, float> dials[] = {
        {"forward", angles.forward}, {"out", angles.out},     {"twist", angles.twist}, {"elbow", angles.elbow},
        {"roll", angles.roll},       {"wrist", angles.wrist}, {"tilt", angles.tilt}};
    for (const auto& [dial, value] : dials) pose[_part + '.' + dial] = value;
}

void ArmRig::Solve(const Controls& pose, const Pose& groundToChest, BoneRotations& bones) const {
    Angles angles = ReadAngles(pose);
    Shape shape = ShapeOf(angles);

    // The pin is stored as for a right arm but the chest's transform is not mirrored, so the point
    // goes to its real side and back.
    const Vec3 pin = OnSide(_side, groundToChest.TransformPoint(OnSide(_side, VectorOf(pose, _part + ".pinAt"))));
    // A pin of 0.5 puts the hand halfway between its posed place and the pin; the arm's own offset
    // is added on top.
    const Vec3 hold = Lerp(shape.hold, pin, ValueOf(pose, _part + ".pin")) + VectorOf(pose, _part);
    // An arm that is already in place keeps its angles exactly as posed.
    if (!Approximately(hold, shape.hold)) {
        // The pole and the hand's turn come from the shape before any move, so the elbow keeps to
        // its side and the hand its facing while the arm stretches.
        const Vec3 pole = shape.upper * Vector::Back + shape.lower * Vector::Back;
        for (int round = 0; round < AimRounds; ++round) {
            MoveHand(angles, hold, pole, 1);
            TurnHand(angles, shape.hand);
        }
        shape = ShapeOf(angles);
    }

    const Quat upper = shape.upper * Inverse(_upperRest);
    // A roll of 40 gives the forearm 22 degrees. The hand is set relative to this rolled forearm,
    // so the wrist makes only the other 18 and the hand still faces the same way.
    const Quat lower = shape.lower * Euler(0, angles.roll * ForearmRollShare, 0) * Inverse(_lowerRest);
    const auto set = [&](std::string_view bone, Quat local) { bones[BoneName(_side, bone)] = OnSide(_side, local); };
    if (_hasCollar) set("Shoulder", shape.collar);
    set("UpperArm", Inverse(shape.collar) * upper);
    set("LowerArm", Inverse(upper) * lower);
    set("Hand", Inverse(lower) * shape.hand * Inverse(_handRest));
    CurlFingers(pose, bones);
}

void ArmRig::CurlFingers(const Controls& pose, BoneRotations& bones) const {
    const auto dial = [&](const char* name) { return ValueOf(pose, _part + '.' + name); };
    const auto set = [&](const std::string& bone, Quat inHandFrame) {
        // Finger turns are written about the axes of the hand; the rest frame on both sides
        // carries them over to the axes of the bones.
        bones[BoneName(_side, bone)] = OnSide(_side, _handRest * inHandFrame * Inverse(_handRest));
    };
    struct Finger {
        std::string bone;
        const char* dial;
        float fan;
    };
    for (const Finger& finger : {Finger{"Index", "index", 18}, {"Middle", "middle", 0}, {"Ring", "ring", -18}}) {
        // Grip adds to each finger's own dial. A sum of 1.5 stops at 1.05, which bends the first
        // joint by 86 degrees, and the lower limit lets a finger bend back by about 20.
        const float curl = Clamp(dial("grip") + dial(finger.dial), -0.25f, 1.05f);
        set(finger.bone + '1', Euler(-finger.fan * dial("spread"), 0, 0) * Euler(0, 0, -82 * curl));
        set(finger.bone + '2', Euler(0, 0, -98 * curl));
    }
    // The thumb may open much further than the fingers. Only a closing thumb swings across the
    // palm, hence the separate value that stops at 0.
    const float curl = Clamp(dial("grip") + dial("thumb"), -0.8f, 1.05f);
    const float closed = Max(curl, 0);
    set("Thumb1", Euler(0, -48 * closed, 0) * Euler(curl < 0 ? 35 * curl : -5 * curl, 0, 0));
    set("Thumb2", AngleAxis(62 * curl, Normalized(Vec3(1, -0.5f * closed, -0.5f * closed))));
}

}  // namespace bake::clips
