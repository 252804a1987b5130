/*
 * Turns one joint into equations for the solver. The pose of the body's frame, seen from the
 * base's frame, is split into three offsets and three angles, each with the direction in which
 * either end's motion changes it. Positions, speeds, limit checks and solver rows all come from
 * that one measurement, taken anew from the current poses at each call, so nothing here has to be
 * kept up to date. `body` must be set before anything is measured, while a null `base` stands for
 * a world at rest.
 */
#include "engine/physics/simulation/Constraint.h"

#include "engine/physics/geometry/ConvexShape.h"

namespace engine::physics {
namespace {

// A lock shares its slot with the low stop of the same axis, which is sound because a locked axis
// gets no limit rows. The tether's slot 18 is the last of the 19 in `Constraint::loads`, so a new
// group of slots needs a longer array.
constexpr int LowSlots = 0;
constexpr int HighSlots = 6;
constexpr int DriveSlots = 12;
constexpr int TetherSlot = 18;

Vec3 UnitAxis(int index) { return Mat3(1)[index]; }

// Brings an angle to within half a turn of zero: 3.5 becomes 3.5 - 6.283 = -2.783.
float Wrapped(float radians) { return radians - TwoPi * Round(radians / TwoPi); }

/// A rotation taken apart into a twist about one axis, followed by the swing that tilts that axis.
struct SwingTwist {
    SwingTwist(Quat rotation, int twistAxis) : axis(UnitAxis(twistAxis)), tilted(rotation * axis) {
        const float along = Dot(Vec3(rotation.x, rotation.y, rotation.z), axis);
        // q and -q are the same rotation, so the sign of w is moved into the sine part. That keeps
        // the twist within half a turn either way.
        twist = 2 * std::atan2(along * Sign(rotation.w), Abs(rotation.w));
        const Vec3 normal = Cross(axis, tilted);
        const float squared = LengthSquared(normal);
        sine = std::sqrt(squared);
        // `sine` is a length and so never negative, which keeps the swing between 0 and pi; its
        // direction is left to `swingAxis`.
        swing = std::atan2(sine, Dot(axis, tilted));
        // As `UnitOr`, with the length already at hand.
        swingAxis = squared > 1e-20f ? normal / sine : UnitAxis((twistAxis + 1) % 3);
    }

    // `swingAxis` is perpendicular to `axis`, so the component along the twist axis is the twist
    // alone and the other two hold the swing. `PoseAt` relies on this to separate them again.
    Vec3 Angles() const { return axis * twist + swingAxis * swing; }

    /// Column i, dotted with the angular velocity, is the rate of angle i. Both terms are capped near a swing of
    /// 180 degrees, where twist has no meaning.
    Mat3 Rates() const {
        // A tiny swing would divide zero by zero, so the limit value 1 is used. At 90 degrees the
        // factor is 1.57, and towards 180 degrees, where the sine vanishes, it stops at 8.
        const float stretch = swing < 1e-3f ? 1 : swing / Max(sine, swing / 8);
        return glm::outerProduct((axis + tilted) / Max(1 + Dot(axis, tilted), 0.05f), axis) +
               glm::outerProduct(swingAxis, swingAxis) +
               glm::outerProduct(Cross(tilted, swingAxis) * stretch, Cross(axis, swingAxis));
    }

    Vec3 axis;
    Vec3 tilted;
    Vec3 swingAxis;
    float twist;
    float swing;
    float sine;
};

// Carries over the directions only; kind, slot and error fall back to their defaults and are
// supplied by `Add`.
ConstraintRow Scaled(const ConstraintRow& row, float factor) {
    return {row.linear * factor, row.angular * factor, row.baseAngular * factor};
}

/// Adds a row along `axis`.
void Add(std::vector<ConstraintRow>& rows, const ConstraintRow& axis, ConstraintRow::Kind kind, int slot, float error,
         const JointDrive& spring = {}, float targetSpeed = 0) {
    // The axis's own `error` is its position, so it is replaced by the caller's: a distance from
    // the target, or the room left before a stop.
    rows.push_back({axis.linear, axis.angular, axis.baseAngular, kind, slot, error, spring, targetSpeed});
}

}  // namespace

bool Constraint::HasSpring() const {
    const auto sprung = [](const Freedom& freedom) { return freedom.drive.spring > 0 || freedom.targetSpeed != 0; };
    return std::ranges::any_of(settings.linear, sprung) || std::ranges::any_of(settings.angular, sprung);
}

bool Constraint::IsFree() const {
    const auto free = [](const Freedom& freedom) {
        return !freedom.IsLocked() && !IsFinite(freedom.low) && !IsFinite(freedom.high) && !freedom.IsDriven();
    };
    // `tetherLength` alone does not count: without a tethered axis it has no effect.
    return IsZero(settings.tetheredAxes) && std::ranges::all_of(settings.linear, free) &&
           std::ranges::all_of(settings.angular, free);
}

bool Constraint::IsStrained(float deltaTime, float share) const {
    constexpr float MaxStretch = 0.004f;
    constexpr float MaxTearingSpeed = 2;
    constexpr float MaxTurnPerStep = 0.2f;
    if (isSlack) return false;
    for (const Body* end : {body, base}) {
        if (!IsDynamic(end)) continue;
        // With a full share and a step of 0.02 s this is a spin of 10 radians per second.
        if (LengthSquared(end->motion.angular * deltaTime) > Square(MaxTurnPerStep * share)) return true;
        if (end->jointTension * Square(deltaTime) > 2 * share * MaxComponent(end->Mass().inertia)) return true;
    }
    // An axis that is free to slide parts the anchors rightfully, so the gap says something only
    // when all three are locked.
    if (!std::ranges::all_of(settings.linear, &Freedom::IsLocked)) return false;

    const Vec3 anchor = WorldFrame().position, baseAnchor = WorldBaseFrame().position;
    const Vec3 tearing = body->motion.At(anchor - body->WorldCenter()) -
                         (base ? base->motion.At(baseAnchor - base->WorldCenter()) : Vec3());
    // The share scales the limits before they are squared: a half means 2 mm and 1 m/s.
    return DistanceSquared(anchor, baseAnchor) > Square(MaxStretch * share) ||
           LengthSquared(tearing) > Square(MaxTearingSpeed * share);
}

int ConstraintSettings::TwistAxis() const {
    // A hinge twists about its one free axis, so that it can turn all the way round.
    const auto& [x, y, z] = angular;
    // With x locked and just one of the others free, that one is the twist axis. With both or
    // neither of them free it stays x.
    if (!x.IsLocked() || y.IsLocked() == z.IsLocked()) return 0;
    return y.IsLocked() ? 2 : 1;
}

Vec3 ConstraintSettings::AnglesOf(Quat rotation) const { return SwingTwist(rotation, TwistAxis()).Angles(); }

Pose Constraint::PoseAt(const Coordinates& positions) const {
    // The product picks out the component on the twist axis: about x, angles of (0.5, 0.2, 0) give
    // a twist of 0.5 and leave a swing of 0.2 about y. The twist stands on the right because it is
    // applied first, as `SwingTwist` takes it apart.
    const Vec3 twist = positions.angular * UnitAxis(settings.TwistAxis());
    return {positions.linear, FromRotationVector(positions.angular - twist) * FromRotationVector(twist)};
}

Constraint::Measure Constraint::Measured() const {
    const Pose frame = WorldFrame(), baseFrame = WorldBaseFrame();
    const Mat3 axes = glm::mat3_cast(baseFrame.rotation);

    // A slider's rail belongs to the base, and is pushed where the body is now. Anything else pulls anchor to anchor.
    const auto locked = std::ranges::count_if(settings.linear, &Freedom::IsLocked);
    const Vec3 baseAnchor = locked == 1 || locked == 2 ? frame.position : baseFrame.position;
    const Vec3 center = body->WorldCenter(), baseCenter = base ? base->WorldCenter() : Vec3();
    const Vec3 arm = frame.position - center;
    const Vec3 baseArm = base ? baseAnchor - baseCenter : Vec3();

    const SwingTwist turn(Inverse(baseFrame.rotation) * frame.rotation, settings.TwistAxis());
    const Vec3 angles = turn.Angles();
    // The rates are found in the base's frame and turned into the world's, where the angular
    // velocities are.
    const Mat3 rates = axes * turn.Rates();

    Measure measure;
    measure.frame = frame;
    measure.baseFrame = baseFrame;
    measure.center = center;
    measure.baseCenter = baseCenter;
    for (int i = 0; i < 3; ++i) {
        ConstraintRow& along = measure.axes[i];
        along.linear = axes[i];
        along.angular = Cross(arm, axes[i]);
        along.baseAngular = Cross(baseArm, axes[i]);
        along.error = Dot(frame.position - baseFrame.position, axes[i]);
        ConstraintRow& about = measure.axes[i + 3];
        // An angle changes only with the spin of one end relative to the other, so both ends share
        // one direction.
        about.angular = about.baseAngular = rates[i];
        about.error = angles[i];
    }
    // Angles are read about the middle of their range, so that pressing past a stop at 180 degrees does not wrap.
    for (int i = 0; i < 3; ++i) {
        const float middle = (settings.angular[i].low + settings.angular[i].high) / 2;
        // With limits of 2 and 4 the middle is 3, and a measured -3 is read as 3.283, the same
        // turn but inside the range. An axis with an infinite limit has no finite middle and keeps
        // the plain angle.
        if (IsFinite(middle)) measure.axes[i + 3].error = middle + Wrapped(angles[i] - middle);
    }
    return measure;
}

float Constraint::SpeedAlong(const ConstraintRow& row) const {
    const Motion baseMotion = base ? base->motion : Motion{};
    return Dot(row.linear, body->motion.linear - baseMotion.linear) + Dot(row.angular, body->motion.angular) -
           Dot(row.baseAngular, baseMotion.angular);
}

Constraint::Coordinates Constraint::Positions() const {
    const auto axes = Measured().axes;
    return {{axes[0].error, axes[1].error, axes[2].error}, {axes[3].error, axes[4].error, axes[5].error}};
}

bool Constraint::IsWithinLimits(float linearSlack, float angularSlack) const {
    const auto axes = Measured().axes;
    for (int i = 0; i < 6; ++i) {
        const Freedom& freedom = FreedomAt(i);
        // Locked axes are checked too, so the slack is also what they may drift. An infinite limit
        // is never passed, and the tether is not looked at.
        const float slack = i < 3 ? linearSlack : angularSlack;
        if (axes[i].error < freedom.low - slack || axes[i].error > freedom.high + slack) return false;
    }
    return true;
}

Constraint::Coordinates Constraint::Speeds() const {
    const auto axes = Measured().axes;
    return {{SpeedAlong(axes[0]), SpeedAlong(axes[1]), SpeedAlong(axes[2])},
            {SpeedAlong(axes[3]), SpeedAlong(axes[4]), SpeedAlong(axes[5])}};
}

std::optional<Constraint::Levers> Constraint::BuildRows(float deltaTime, std::vector<ConstraintRow>& rows) const {
    // Rows are appended behind whatever the caller already holds, and a slack joint leaves them
    // untouched.
    if (isSlack) return std::nullopt;
    const Measure measure = Measured();
    for (int i = 0; i < 6; ++i) {
        const ConstraintRow& axis = measure.axes[i];
        if (FreedomAt(i).IsLocked())
            Add(rows, axis, ConstraintRow::Kind::Lock, LowSlots + i, axis.error - FreedomAt(i).low);
    }
    AddDrives(measure, rows);
    AddLimits(measure, deltaTime, rows);
    return Levers{Distance(measure.frame.position, measure.center),
                  base ? Distance(measure.baseFrame.position, measure.baseCenter) : 0};
}

void Constraint::AddLimits(const Measure& measure, float deltaTime, std::vector<ConstraintRow>& rows) const {
    // Metres or radians that a knock within a whole step of the world can cover. In one of the smaller steps of a
    // strained body the pushes are smaller: half as much holds its limbs within their limits as well, and leaves out
    // the rows of the limits that it is still far from.
    constexpr float Near = 0.3f;
    constexpr float WholeStep = 0.02f;
    // A step of 0.02 s or more looks 0.3 ahead, and one of 0.005 s looks 0.15, the least.
    const float near = Near * Clamp(deltaTime / WholeStep, 0.5f, 1.0f);
    const auto addIfNear = [&](const ConstraintRow& away, int slot, float room, const JointDrive& spring) {
        const float lookAhead = spring.IsActive() ? 0 : near + Abs(SpeedAlong(away)) * deltaTime;
        if (room < lookAhead) Add(rows, away, ConstraintRow::Kind::Limit, slot, room, spring);
    };
    for (int i = 0; i < 6; ++i) {
        const Freedom& freedom = FreedomAt(i);
        if (freedom.IsLocked() || (!IsFinite(freedom.low) && !IsFinite(freedom.high))) continue;
        const ConstraintRow& axis = measure.axes[i];
        const JointDrive& spring = i < 3 ? settings.linearLimitSpring : settings.angularLimitSpring;
        // The two stops of an axis look as far ahead: the speed away from one is the speed towards the other.
        const float lookAhead = spring.IsActive() ? 0 : near + Abs(SpeedAlong(axis)) * deltaTime;
        const float low = axis.error - freedom.low, high = freedom.high - axis.error;
        if (IsFinite(freedom.low) && low < lookAhead)
            Add(rows, axis, ConstraintRow::Kind::Limit, LowSlots + i, low, spring);
        // Turned round so that, as at the low stop, a positive speed along the row means more
        // room. In a narrow range both stops may be added at once, hence their separate slots.
        if (IsFinite(freedom.high) && high < lookAhead)
            Add(rows, Scaled(axis, -1), ConstraintRow::Kind::Limit, HighSlots + i, high, spring);
    }

    const Vec3 offset =
        Vec3(measure.axes[0].error, measure.axes[1].error, measure.axes[2].error) * settings.tetheredAxes;
    // Covers a joint without tethered axes, and a body exactly at the centre, where the division
    // by the length below would fail.
    if (IsZero(offset)) return;
    ConstraintRow inwards;
    for (int i = 0; i < 3; ++i) {
        // An offset of (0.3, 0, 0.4) is 0.5 long and gives weights of -0.6, 0 and -0.8: one row
        // that points back to the centre. A tether of 0.6 then has 0.1 of room left.
        const ConstraintRow part = Scaled(measure.axes[i], -offset[i] / Length(offset));
        inwards = {inwards.linear + part.linear, inwards.angular + part.angular,
                   inwards.baseAngular + part.baseAngular};
    }
    addIfNear(inwards, TetherSlot, settings.tetherLength - Length(offset), settings.linearLimitSpring);
}

void Constraint::AddDrives(const Measure& measure, std::vector<ConstraintRow>& rows) const {
    const bool turnsOneWay = std::ranges::count_if(settings.angular, &Freedom::IsLocked) >= 2;
    // The angular axes are driven either here or in `AddQuaternionDrive`, never in both, as the
    // two use the same slots.
    for (int i = 0; i < (turnsOneWay && !settings.slerpTarget ? 6 : 3); ++i) {
        const Freedom& freedom = FreedomAt(i);
        if (!freedom.IsDriven()) continue;
        float error = measure.axes[i].error - freedom.target;
        // Without two stops the shorter way round is open: from -3 to a target of 3 the error is
        // 0.283 instead of -6. Between two stops it is left alone, because the short way may lead
        // through one of them.
        if (i >= 3 && !IsFinite(freedom.high - freedom.low)) error = Wrapped(error);
        Add(rows, measure.axes[i], ConstraintRow::Kind::Drive, DriveSlots + i, error, freedom.drive,
            freedom.targetSpeed);
    }
    if (!turnsOneWay || settings.slerpTarget) AddQuaternionDrive(measure, rows);
}

// Swing and twist grow entangled at large angles, so a ball joint is driven along the turn that is still to be made.
void Constraint::AddQuaternionDrive(const Measure& measure, std::vector<ConstraintRow>& rows) const {
    if (std::ranges::none_of(settings.angular, &Freedom::IsDriven)) return;
    Vec3 angles;
    // An axis without a drive takes its present angle as the target, so that it adds no turn of
    // its own.
    for (int i = 0; i < 3; ++i)
        angles[i] = settings.angular[i].IsDriven() ? settings.angular[i].target : measure.axes[i + 3].error;
    const Quat target = settings.slerpTarget ? *settings.slerpTarget : PoseAt({{}, angles}).rotation;

    const Quat rotation = measure.frame.rotation;
    // The turn from the target to the present rotation. Its vector reads the same in the target's
    // axes as in those of the body's frame, as a turn leaves its own axis in place, so component i
    // belongs to `axes[i]`.
    const Vec3 error = RotationVector(Inverse(measure.baseFrame.rotation * target) * rotation);
    const Mat3 axes = glm::mat3_cast(rotation);
    for (int i = 0; i < 3; ++i) {
        const Freedom& freedom = settings.angular[i];
        if (!freedom.IsDriven()) continue;
        rows.push_back({{},
                        axes[i],
                        axes[i],
                        ConstraintRow::Kind::Drive,
                        DriveSlots + 3 + i,
                        error[i],
                        freedom.drive,
                        freedom.targetSpeed});
    }
}

}  // namespace engine::physics
