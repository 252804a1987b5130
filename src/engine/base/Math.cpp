/*
 * Rounds and wraps numbers, eases values towards targets, and converts between vectors,
 * quaternions and matrices. The templates at the top serve the float and vector overloads alike.
 * Many of the rotation functions build on FromToRotation, AngleAxis and SlerpUnclamped, so a
 * change to one of those spreads widely. Nothing is kept between calls; a spring's velocity
 * belongs to the caller. Inputs without a direction are mostly caught early and give zero, the
 * identity or a fixed axis instead of NaN.
 */
#include "engine/base/Math.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace engine {
namespace {

// Clamps as a double because a float cannot hold the largest int: it would round up to 2147483648
// and overflow the cast. NaN needs its own test, since Clamp lets it through.
int SaturateToInt(float whole) {
    if (std::isnan(whole)) return 0;
    return int(Clamp(double(whole), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

template <class V>
V ClampedLength(V v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

// Returns the target itself on arrival, so callers can compare for equality. The test for 0 keeps
// a negative maxDistance from dividing by zero.
template <class V>
V MovedTowards(V current, V target, float maxDistance) {
    const float distance = Distance(current, target);
    return distance == 0 || distance <= maxDistance ? target : current + (target - current) * (maxDistance / distance);
}

// Solves the spring exactly for the step instead of adding up small ones. From 1 to 0 at rest,
// with smoothTime 0.5 and deltaTime 0.25, frequency is 4, decay 0.37 and drift 1, so the result is
// about 0.74 and the velocity about -1.47.
template <class V>
V SmoothDamped(V current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0) return current;
    smoothTime = Max(smoothTime, 1e-4f);
    const float frequency = 2 / smoothTime;
    const float decay = std::exp(-frequency * deltaTime);

    // The speed limit works by pulling the spring's anchor nearer.
    const V offset = ClampedLength(current - target, maxSpeed * smoothTime);
    // Needs the old velocity, so it must come before the update below.
    const V drift = (velocity + frequency * offset) * deltaTime;
    const V next = current - offset + (offset + drift) * decay;
    velocity = (velocity - frequency * drift) * decay;

    // Positive once the step has passed the target: from 0 to 10, a step to 10.5 gives 10 * 0.5.
    // The value then stops dead on the target.
    const bool overshot = glm::dot(target - current, next - target) > 0;
    if (!overshot) return next;
    velocity = V(0);
    return target;
}

/// Rounding must not turn an angle of 0 into 359.99997.
float ToFullTurn(double radians) {
    const float degrees = float(radians * (180 / 3.14159265358979323846));
    if (Abs(degrees) < 1e-4f) return 0;
    // Adds one turn at most, which is enough for the -pi..pi that atan2 gives: -90 becomes 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

Vec3 Imaginary(Quat q) { return {q.x, q.y, q.z}; }
Quat FromParts(Vec3 imaginary, float real) { return QuatXyzw(imaginary.x, imaginary.y, imaginary.z, real); }

}  // namespace

// The tolerance is a millionth of the larger value, so near zero it is very strict: 0 and 1e-7
// differ. The first test lets equal infinities match, as their difference is NaN.
bool Approximately(float a, float b) {
    return a == b || Abs(a - b) < Max(1e-6f * Max(Abs(a), Abs(b)), std::numeric_limits<float>::min());
}

int RoundToInt(float value) { return SaturateToInt(Round(value)); }
int FloorToInt(float value) { return SaturateToInt(std::floor(value)); }
int CeilToInt(float value) { return SaturateToInt(std::ceil(value)); }

// Flooring handles negatives: -30 in 360 is -30 + 360 = 330. The clamp takes off what rounding
// leaves outside the range.
float Repeat(float value, float length) {
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0, length);
}

// For 7 with length 5, Repeat gives 7 of 10, and 5 - |7 - 5| = 3 is on the way back.
float PingPong(float value, float length) { return length - Abs(Repeat(value, 2 * length) - length); }

// From 350 to 10 the difference of -340 becomes 20. The remainder can be -180 or 180 for a half
// turn, so both are made 180.
float DeltaAngle(float from, float to) {
    const float delta = std::remainder(to - from, 360.0f);
    return delta == -180 ? 180 : delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    return Abs(delta) <= maxDelta ? target : current + Sign(delta) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDamped(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

// Restates the target as the nearest equal angle, so 350 heads for 370 rather than back to 10. The
// result may therefore leave 0..360.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDamped(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDamped(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec2 ClampLength(Vec2 v, float maxLength) { return ClampedLength(v, maxLength); }
Vec3 ClampLength(Vec3 v, float maxLength) { return ClampedLength(v, maxLength); }
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) { return MovedTowards(current, target, maxDistance); }
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) { return MovedTowards(current, target, maxDistance); }

// A zero vector has no direction to turn, so only then is the blend a straight line. Halfway from
// (2, 0, 0) to (0, 4, 0) has length 3 at 45 degrees.
Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    if (IsZero(from) || IsZero(to)) return Lerp(from, to, t);
    const Quat turn = Slerp(IdentityRotation, FromToRotation(from, to), t);
    return turn * Normalized(from) * Lerp(Length(from), Length(to), t);
}

Vec3 RotateTowards(Vec3 current, Vec3 target, float maxDegrees) {
    return RotateTowards(IdentityRotation, FromToRotation(current, target), maxDegrees) * current;
}

float Angle(Vec2 from, Vec2 to) { return Abs(SignedAngle(from, to)); }

// Both arguments of atan2 carry the same product of lengths, so nothing needs normalizing, and
// small angles keep the precision that acos would lose.
float Angle(Vec3 from, Vec3 to) {
    if (LengthSquared(from) * LengthSquared(to) < 1e-30f) return 0;
    return std::atan2(Length(Cross(from, to)), Dot(from, to)) * RadToDeg;
}

float SignedAngle(Vec2 from, Vec2 to) { return SignedAngle(Vec3(from, 0), Vec3(to, 0), Vector::Forward); }
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) { return Angle(from, to) * Sign(Dot(axis, Cross(from, to))); }
float Yaw(Vec3 direction) { return std::atan2(direction.x, direction.z) * RadToDeg; }

Vec2 Rotated(Vec2 v, float degrees) {
    const float sine = std::sin(degrees * DegToRad);
    const float cosine = std::cos(degrees * DegToRad);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

Vec3 Project(Vec3 v, Vec3 direction) {
    const float lengthSquared = LengthSquared(direction);
    return lengthSquared < 1e-30f ? Vector::Zero : direction * (Dot(v, direction) / lengthSquared);
}

// Within about 26 degrees of vertical, +Y would leave little after the projection, so +X is used.
Vec3 Perpendicular(Vec3 v) {
    const Vec3 unit = Normalized(v);
    if (IsZero(unit)) return Vector::Up;
    // Keeping to +Y where it can makes an about-turn on the floor a turn on the spot.
    return Normalized(ProjectOnPlane(Abs(unit.y) < 0.9f ? Vector::Up : Vector::Right, unit));
}

// The rightmost factor acts first, giving Z, X, Y. ToEuler undoes this very order, so the two must
// change together.
Quat Euler(Vec3 degrees) {
    const Vec3 half = degrees * (DegToRad / 2);
    return QuatXyzw(0, std::sin(half.y), 0, std::cos(half.y)) * QuatXyzw(std::sin(half.x), 0, 0, std::cos(half.x)) *
           QuatXyzw(0, 0, std::sin(half.z), std::cos(half.z));
}

Vec3 ToEuler(Quat rotation) {
    // Doubles, because near the poles the terms below are differences of nearly equal products.
    const double x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const double pitchSine = 2 * (w * x - y * z);
    const double yawSine = 2 * (x * z + w * y);
    const double yawCosine = w * w - x * x - y * y + z * z;
    // Never negative, so the pitch is read between -90 and 90 and yaw and roll take up the rest;
    // -10 is then reported as 350.
    const double pitchCosine = std::hypot(yawSine, yawCosine);
    // Here yaw and roll turn about the same line and the yaw terms nearly vanish. The heading is
    // taken from where the rotation sends +X instead.
    if (pitchCosine < 1e-4 * Abs(pitchSine)) {
        const double heading = std::atan2(2 * (w * y - x * z), w * w + x * x - y * y - z * z);
        return {pitchSine > 0 ? 90 : 270, ToFullTurn(heading), 0};
    }
    return {ToFullTurn(std::atan2(pitchSine, pitchCosine)), ToFullTurn(std::atan2(yawSine, yawCosine)),
            ToFullTurn(std::atan2(2 * (x * y + w * z), w * w - x * x + y * y - z * z))};
}

// Dividing the sine by the length normalizes the axis in the same step, so callers may pass a raw
// cross product or rotation vector.
Quat AngleAxis(float degrees, Vec3 axis) {
    const float length = Length(axis);
    if (length < 1e-12f) return IdentityRotation;
    const float half = degrees * (DegToRad / 2);
    return FromParts(axis * (std::sin(half) / length), std::cos(half));
}

AngleAndAxis ToAngleAxis(Quat rotation) {
    const float halfSine = Length(Imaginary(rotation));
    if (halfSine < 1e-12f) return {};
    return {2 * std::atan2(halfSine, rotation.w) * RadToDeg, Imaginary(rotation) / halfSine};
}

// A quaternion and its negative are the same rotation; the one with w >= 0 turns by at most 180
// degrees. So 270 about +Y becomes 90 about -Y.
Vec3 ToRotationVector(Quat rotation) {
    const auto [angle, axis] = ToAngleAxis(rotation.w < 0 ? -rotation : rotation);
    return axis * (angle * DegToRad);
}

Quat FromRotationVector(Vec3 radians) { return AngleAxis(Length(radians) * RadToDeg, radians); }

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    const Vec3 x = Normalized(ProjectOnPlane(Cross(Normalized(up), z), z));
    // `up` is zero or runs along `forward`, or `forward` is zero. The shortest turn from +Z serves
    // then, and is the identity for a zero `forward`.
    if (IsZero(x)) return FromToRotation(Vector::Forward, z);
    return Normalized(glm::quat_cast(Mat3(x, Cross(z, x), z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    if (IsZero(from) || IsZero(to)) return IdentityRotation;
    const Vec3 axis = Cross(from, to);
    // Opposite directions have no usable cross product, so this makes a half turn, whose w is 0,
    // about an axis at right angles.
    if (Dot(from, to) < 0 && LengthSquared(axis) < 1e-8f) return FromParts(Perpendicular(from), 0);
    return AngleAxis(Angle(from, to), axis);
}

Quat Normalized(Quat rotation) {
    const float length = std::sqrt(Dot(rotation, rotation));
    return length < 1e-12f ? IdentityRotation : rotation / length;
}

// Taking w without its sign measures the short way round.
float Angle(Quat from, Quat to) {
    if (from == to) return 0;
    const Quat turn = to * Inverse(from);
    return 2 * std::atan2(Length(Imaginary(turn)), Abs(turn.w)) * RadToDeg;
}

Quat LerpUnclamped(Quat from, Quat to, float t) { return Normalized(from * (1 - t) + to * (t * Sign(Dot(from, to)))); }

Quat SlerpUnclamped(Quat from, Quat to, float t) {
    const float cosine = Dot(from, to);
    // Nearly equal rotations would give weights close to zero. Otherwise the sum below has length
    // sin(angle), which Normalized divides out.
    if (Abs(cosine) > 0.9995f) return LerpUnclamped(from, to, t);
    const float angle = std::acos(Abs(cosine));
    return Normalized(from * std::sin((1 - t) * angle) + to * (std::sin(t * angle) * Sign(cosine)));
}

Quat RotateTowards(Quat current, Quat target, float maxDegrees) {
    const float angle = Angle(current, target);
    // With 90 degrees to go and 30 allowed, the fraction is a third. It stays below 1 here, so the
    // unclamped version will do.
    return angle == 0 || angle <= maxDegrees ? target : SlerpUnclamped(current, target, maxDegrees / angle);
}

Mat4 Trs(Vec3 position, Quat rotation, Vec3 scale) {
    const Mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

// Moves back, turns back, then unscales. `shrink` therefore works on the rows, where Trs scales
// whole columns.
Mat4 InverseTrs(Vec3 position, Quat rotation, Vec3 scale) {
    const Mat3 axes = glm::mat3_cast(Inverse(rotation));
    const Vec3 shrink = SafeDivide(Vector::One, scale);
    return {Vec4(axes[0] * shrink, 0), Vec4(axes[1] * shrink, 0), Vec4(axes[2] * shrink, 0),
            Vec4(axes * -position * shrink, 1)};
}

// The reciprocal is not finite for a determinant that is zero, NaN or too tiny to invert.
Mat4 Inverse(const Mat4& matrix) { return IsFinite(1 / glm::determinant(matrix)) ? glm::inverse(matrix) : Mat4(0); }

Vec3 ProjectPoint(const Mat4& matrix, Vec3 point) {
    const Vec4 projected = matrix * Vec4(point, 1);
    return projected.w == 0 ? Vector::Zero : Vec3(projected) / projected.w;
}

// Reads only the Z and Y columns, so a mirrored X does not disturb it. SafeDivide keeps the
// direction of axes too short for Normalized.
Quat RotationOf(const Mat4& matrix) {
    const auto unit = [](Vec3 axis) { return SafeDivide(axis, Vec3(Length(axis))); };
    return LookRotation(unit(matrix[2]), unit(matrix[1]));
}

// Lengths lose their sign, so the determinant's goes to X. Unrotated (2, 3, -4) comes back as (-2,
// 3, 4), with RotationOf giving a half turn about Y; together they rebuild the matrix.
Vec3 ScaleOf(const Mat4& matrix) {
    const Mat3 axes(matrix);
    return {Length(axes[0]) * Sign(glm::determinant(axes)), Length(axes[1]), Length(axes[2])};
}

// The -1 turns the world's +Z forward into view space's -Z: a point 5 ahead lands at z = -5. The
// right-handed projections below count on it.
Mat4 ViewMatrix(Vec3 eye, Quat rotation) { return InverseTrs(eye, rotation, {1, 1, -1}); }

Mat4 Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveRH_NO(verticalDegrees * DegToRad, aspect, nearPlane, farPlane);
}

Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    return glm::orthoRH_NO(left, right, bottom, top, nearPlane, farPlane);
}

}  // namespace engine
