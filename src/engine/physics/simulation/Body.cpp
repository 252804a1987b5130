#include "engine/physics/simulation/Body.h"

#include "engine/physics/geometry/BulletMath.h"
#include "engine/physics/simulation/Fixture.h"

namespace engine::physics {
namespace {

constexpr float MaxSpeed = 500;
constexpr float BareRadius = 0.25f;  ///< A body without colliders turns like a ball of this size.

/// The moments of the solid colliders together, or of the triggers when there is nothing else.
VolumeMoments CombinedMoments(const std::vector<Fixture*>& fixtures) {
    const bool anySolid = std::ranges::any_of(fixtures, [](const Fixture* f) { return !f->filter.trigger; });
    VolumeMoments total;
    for (const Fixture* fixture : fixtures) {
        if (anySolid && fixture->filter.trigger) continue;
        const VolumeMoments part = fixture->geometry.shape.Moments();
        const Mat3 axes = glm::mat3_cast(fixture->local.rotation);
        const Vec3 offset = fixture->local.TransformPoint(part.centroid) - total.centroid;

        total.volume += part.volume;
        const float share = part.volume / total.volume;
        total.centroid += offset * share;
        total.spread = total.spread * (1 - share) + axes * part.spread * glm::transpose(axes) * share +
                       glm::outerProduct(offset, offset) * (share * (1 - share));
    }
    if (fixtures.empty()) total.spread = Mat3(Square(BareRadius) / 5);
    return total;
}

/// Returns the axes along which the matrix is diagonal, and leaves it so.
Quat Diagonalize(Mat3& m) {
    btMatrix3x3 matrix(m[0].x, m[1].x, m[2].x, m[0].y, m[1].y, m[2].y, m[0].z, m[1].z, m[2].z);
    btMatrix3x3 axes;
    matrix.diagonalize(axes, 1e-4f, 20);
    for (int i = 0; i < 3; ++i) m[i][i] = matrix[i][i];
    btQuaternion rotation;
    axes.getRotation(rotation);
    return Normalized(QuatXyzw(rotation.x(), rotation.y(), rotation.z(), rotation.w()));
}

/// The exact answer for a steady push against linear drag, however strong the drag is.
Vec3 Pushed(Vec3 velocity, Vec3 acceleration, float drag, float deltaTime) {
    if (drag <= 0) return velocity + acceleration * deltaTime;
    const float lost = -std::expm1(-drag * deltaTime);
    return velocity * (1 - lost) + acceleration * (lost / drag);
}

}  // namespace

Vec3 RotationVector(Quat rotation) {
    const Vec3 sine = Vec3(rotation.x, rotation.y, rotation.z) * Sign(rotation.w);
    return UnitOr(sine, {}) * (2 * std::atan2(Length(sine), Abs(rotation.w)));
}

MassProperties Body::MeasureMass() const {
    VolumeMoments moments = CombinedMoments(fixtures);
    MassProperties result{Max(settings.mass, MinMass), settings.centerOfMass.value_or(moments.centroid)};

    // A frozen axis is one of the body's own, so those must be the principal ones.
    const bool keepOwnAxes = settings.freeToTurn != Vector::One;
    if (!keepOwnAxes)
        result.axes = settings.inertia ? Normalized(settings.inertiaRotation) : Diagonalize(moments.spread);
    const Vec3 spread(moments.spread[0].x, moments.spread[1].y, moments.spread[2].z);
    const Vec3 fromShape = result.mass * (spread.x + spread.y + spread.z - spread);

    // Specks and needles would otherwise take any spin from the slightest touch.
    constexpr float LeastGyrationRadius = 0.004f;
    constexpr float LeastShareOfGreatest = 0.01f;
    const float least = Max(result.mass * Square(LeastGyrationRadius), MaxComponent(fromShape) * LeastShareOfGreatest);
    result.inertia = Max(settings.inertia.value_or(fromShape), Vec3(least));

    for (const Fixture* fixture : fixtures) {
        if (fixture->filter.trigger) continue;
        const float reach =
            Distance(fixture->local.position, result.center) + Length(fixture->geometry.shape.Extents());
        result.radius = Max(result.radius, reach);
    }
    return result;
}

Vec3 Body::SpinFrom(Vec3 angularImpulse) const {
    const Quat axes = pose.rotation * Mass().axes;
    return axes * (Inverse(axes) * angularImpulse * settings.freeToTurn / Mass().inertia);
}

void Body::Accelerate(Vec3 gravity, float deltaTime) {
    // Smaller steps start again from what it had before gravity and forces, so the limits hold there already. A blow
    // far from the centre of a small body, like a throw that pushes every bone of a ragdoll at the one held, would
    // otherwise whirl a hand round at thousands of turns a second through the first of them and tear it off its arm.
    motion += std::exchange(velocityChange, {});
    approach = motion = Limited(motion);

    if (settings.useGravity) acceleration.linear += gravity;
    motion.linear = Pushed(motion.linear, acceleration.linear, settings.drag, deltaTime);
    motion.angular = Pushed(motion.angular, acceleration.angular, settings.angularDrag, deltaTime);
    acceleration = {};
    motion = Limited(motion);
    // Finite pushes can still add up to more than a float holds.
    if (!IsFinite(motion.linear) || !IsFinite(motion.angular)) Stop();
}

Motion Body::Limited(Motion wanted) const {
    wanted.linear *= settings.freeToMove;
    if (settings.freeToTurn != Vector::One) {
        wanted.angular = pose.TransformDirection(pose.InverseTransformDirection(wanted.angular) * settings.freeToTurn);
    }
    return {SpeedWithin(wanted.linear, MaxSpeed), SpeedWithin(wanted.angular, settings.maxAngularSpeed)};
}

Pose Body::Advanced(const Motion& by, float deltaTime) const {
    Pose end = pose;
    const Vec3 turn = by.angular * deltaTime;
    const float angle = Length(turn);
    const Vec3 armBefore = end.rotation * Mass().center;
    if (angle > 0) {
        const Vec3 sine = turn * (std::sin(angle / 2) / angle);
        end.rotation = Normalized(QuatXyzw(sine.x, sine.y, sine.z, std::cos(angle / 2)) * end.rotation);
    }
    end.position += by.linear * deltaTime + (armBefore - end.rotation * Mass().center);
    return end;
}

Motion Body::MotionBetween(const Pose& start, Vec3 startArm, const Pose& end, float deltaTime) const {
    const Vec3 armChange = end.rotation * Mass().center - startArm;
    return {(end.position - start.position + armChange) / deltaTime,
            RotationVector(end.rotation * Inverse(start.rotation)) / deltaTime};
}

void Body::Stop() { motion = approach = travel = acceleration = velocityChange = {}; }

}  // namespace engine::physics
