/*
 * Turns a set of controls into bone rotations for the whole body. The torso is posed first,
 * because the arms need its groundToChest and the legs hang from its hips. Feet are placed on the
 * ground and brought into the root's space, the hips sink until planted feet can be reached, and
 * the legs are then folded to fit. PinHand uses the same torso to turn a goal on the ground into
 * one for the arm.
 */
#include "bake/clips/BodyRig.h"

#include "bake/clips/Limb.h"

namespace bake::clips {
namespace {

// The point on the ground about which a foot tips when its toes rise.
constexpr float HeelBehindAnkle = 0.06f;
/// A knee that straightens fully snaps, so the hips sink a little before it does.
constexpr float LegExtension = 0.996f;
// However far away a planted foot is, it pulls the hips down by no more than this.
constexpr float MaxSink = 0.15f;
/// A foot lifted higher than this no longer holds the hips down or presses its toes flat.
constexpr float GroundBand = 0.07f;

// The share scales the angles before they become a rotation, so a turn can be split between
// joints.
Quat TurnOf(const Controls& pose, const std::string& part, float share = 1) {
    return Euler(share *
                 Vec3(ValueOf(pose, part + ".bend"), ValueOf(pose, part + ".turn"), -ValueOf(pose, part + ".lean")));
}

// Only the root's place and heading count; tilting the body is left to the hips.
Pose GroundToRoot(const Controls& pose) {
    return Inverse(Pose{VectorOf(pose, "root"), Euler(0, ValueOf(pose, "root.turn"), 0)});
}

// The pivot itself stays put, since rotation * pivot + (pivot - rotation * pivot) gives the pivot
// again.
Pose TurnAbout(Vec3 pivot, Quat rotation) { return {pivot - rotation * pivot, rotation}; }

// Gives 1 on the ground and 0 from 0.07 up, with 0.5 at 0.035, so a foot lets go of the hips
// gradually and they do not jump.
float Grounded(const Controls& pose, Side side) {
    return SmoothStep(1, 0, ValueOf(pose, LegOf(side) + ".y") / GroundBand);
}

}  // namespace

BodyRig::BodyRig(const Skeleton& skeleton)
    : _leftArm(skeleton, Side::Left), _rightArm(skeleton, Side::Right), _hasTorso(skeleton.Has("Hips")) {
    if (!_hasTorso) return;
    _hips = skeleton.PositionOf("Hips");
    _spine = skeleton.PositionOf("Spine");
    _chest = skeleton.PositionOf("Chest");
    _hip = skeleton.PositionOf("RightUpperLeg");
    _knee = skeleton.PositionOf("RightLowerLeg");
    _ankle = skeleton.PositionOf("RightFoot");
    _ball = skeleton.PositionOf("RightToes");
}

BodyPose BodyRig::Solve(const Controls& pose) const {
    BodyPose body;
    const Torso torso = PoseTorso(pose);
    for (const Side side : BothSides) Arm(side).Solve(pose, torso.groundToChest, body.rotations);
    if (!_hasTorso) return body;

    body.hips = torso.hips.position;
    body.rotations["Hips"] = torso.hips.rotation;
    body.rotations["Spine"] = torso.spine;
    body.rotations["Chest"] = torso.chest;
    PoseHead(pose, torso, body.rotations);
    for (const Side side : BothSides) PoseLeg(pose, torso.hips, side, body.rotations);
    return body;
}

void BodyRig::AimHand(Controls& pose, Side side, const HandGoal& goal) const { Arm(side).Aim(pose, goal); }

void BodyRig::PinHand(Controls& pose, Side side, HandGoal goal) const {
    // The pin keeps the point on the ground, and Solve finds it again from the torso of each pose.
    // The arm is aimed as well, so that its angles suit the pinned hand at this pose. The goal
    // must have a hold, or value() throws.
    pose[ArmOf(side) + ".pin"] = 1;
    SetVector(pose, ArmOf(side) + ".pinAt", goal.hold.value());

    const Pose toChest = PoseTorso(pose).groundToChest;
    goal.hold = OnSide(side, toChest.TransformPoint(OnSide(side, *goal.hold)));
    for (std::optional<Vec3>* direction : {&goal.palm, &goal.point, &goal.handle}) {
        // Directions turn but do not shift. Mirroring the rotation does the same as taking the
        // direction to its real side and back.
        if (*direction) *direction = OnSide(side, toChest.rotation) * **direction;
    }
    AimHand(pose, side, goal);
}

BodyRig::Foot BodyRig::PlaceFoot(const Controls& pose, Side side) const {
    const std::string leg = LegOf(side);
    const auto dial = [&](const char* name) { return ValueOf(pose, leg + '.' + name); };
    const float heel = dial("heel");
    // A raised heel tips the foot over its ball; a negative angle tips it over the heel and lifts
    // the toes.
    const Vec3 pivot = heel > 0 ? _ball : Vec3(_ankle.x, 0, _ankle.z - HeelBehindAnkle);
    // The rightmost step acts first: pitch and roll at the ankle, then the heel, the turn about
    // the ball, and last the shift. The pivots are points of the resting foot, so they would be
    // wrong after the shift.
    const Pose placed = Pose{VectorOf(pose, leg)} * TurnAbout(_ball, Euler(0, dial("turn"), 0)) *
                        TurnAbout(pivot, Euler(heel, 0, 0)) * Pose{_ankle, Euler(dial("pitch"), 0, dial("roll"))};
    const Pose orbit{Vector::Zero, Euler(0, dial("orbit") * Outwards(side), 0)};
    // Toes bend back by as much as the heel rises, which keeps them flat: a heel at 30 gives -30
    // on the ground and -15 at half of GroundBand.
    return {GroundToRoot(pose) * orbit * Pose{OnSide(side, placed.position), OnSide(side, placed.rotation)},
            -Max(heel, 0) * Grounded(pose, side)};
}

BodyRig::Torso BodyRig::PoseTorso(const Controls& pose) const {
    Torso torso;
    if (!_hasTorso) return torso;
    torso.hips = {_hips + VectorOf(pose, "hips"), TurnOf(pose, "hips")};
    // Both legs are measured from the hips before they sink, and the one that needs more decides.
    torso.hips.position.y -= Max(SinkToReach(pose, torso.hips, Side::Left), SinkToReach(pose, torso.hips, Side::Right));
    // Half of the spine's turn goes here and the same half again into the chest: a bend of 20
    // makes 10 at each joint.
    torso.spine = TurnOf(pose, "spine", 0.5f);
    torso.chest = torso.spine * TurnOf(pose, "chest");

    const Pose chest = torso.hips * Pose{_spine - _hips, torso.spine} * Pose{_chest - _spine, torso.chest};
    // Goes from the ground to the root, undoes the posed chest, and puts the result where the
    // chest rests.
    torso.groundToChest = Pose{_chest} * Inverse(chest) * GroundToRoot(pose);
    return torso;
}

float BodyRig::SinkToReach(const Controls& pose, const Pose& hips, Side side) const {
    const Vec3 reach = PlaceFoot(pose, side).ankle.position - hips.TransformPoint(OnSide(side, _hip) - _hips);
    const float length = LegExtension * (Distance(_hip, _knee) + Distance(_knee, _ankle));
    // The leg's length and the level distance give the height it can span. With a length of 1 and
    // a foot 0.6 away that is 0.8, so an ankle 0.85 below the hip asks for a sink of 0.05. A foot
    // too far away gives 0 rather than the root of a negative number.
    const float highest = std::sqrt(Max(Square(length) - LengthSquared(Flat(reach)), 0));
    return Clamp(-reach.y - highest, 0, MaxSink) * Grounded(pose, side);
}

void BodyRig::PoseHead(const Controls& pose, const Torso& torso, BoneRotations& bones) const {
    const Quat chest = torso.hips.rotation * torso.spine * torso.chest;
    // At a steady of 1 the chest's turn is cancelled and the head keeps its heading; at 0 it rides
    // along with the chest.
    const Quat head = Slerp(IdentityRotation, Inverse(chest), ValueOf(pose, "head.steady")) * TurnOf(pose, "head");
    const Quat neck = Euler(ValueOf(pose, "head.thrust"), 0, 0) * Slerp(IdentityRotation, head, 0.4f);
    bones["Neck"] = neck;
    // Taking the neck out again means that a thrust pushes the head forward without tipping it.
    bones["Head"] = Inverse(neck) * head;
}

void BodyRig::PoseLeg(const Controls& pose, const Pose& hips, Side side, BoneRotations& bones) const {
    const Foot foot = PlaceFoot(pose, side);
    const Vec3 reach = foot.ankle.position - hips.TransformPoint(OnSide(side, _hip) - _hips);
    // A knee is a hinge, set between that of the hips and that of the ankle, however the body lies.
    const Vec3 hinge = Lerp(hips.Right(), foot.ankle.Right(), 0.7f);
    // For a leg that hangs straight down this cross product points forwards, and the knee dial
    // swings it outwards on either side.
    const Vec3 pole = AngleAxis(-ValueOf(pose, LegOf(side) + ".knee") * Outwards(side), reach) * Cross(reach, hinge);
    const FoldedLimb leg = FoldLimb(Distance(_hip, _knee), Distance(_knee, _ankle), reach, pole);

    // Both bones are framed about this one axis, so the knee bends without twisting.
    const Vec3 axis = Cross(leg.outside, reach);
    const auto turnOf = [&](Vec3 direction, Vec3 rest) {
        return LimbFrame(direction, Cross(direction, axis)) * Inverse(LimbFrame(OnSide(side, rest), Vector::Forward));
    };
    const Quat upper = turnOf(leg.upper, _knee - _hip);
    const Quat lower = turnOf(leg.lower, _ankle - _knee);
    bones[BoneName(side, "UpperLeg")] = Inverse(hips.rotation) * upper;
    bones[BoneName(side, "LowerLeg")] = Inverse(upper) * lower;
    // The foot keeps the turn it was placed with, whatever the leg above it does.
    bones[BoneName(side, "Foot")] = Inverse(lower) * foot.ankle.rotation;
    bones[BoneName(side, "Toes")] = Euler(foot.toeBend, 0, 0);
}

}  // namespace bake::clips
