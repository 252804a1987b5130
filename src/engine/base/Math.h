#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Metres, seconds and degrees, in a left-handed world: +X right, +Y up, +Z forward.
// Interpolation clamps its fraction unless its name says otherwise, and NaN passes through every clamp.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Vec3i = glm::ivec3;
using Mat3 = glm::mat3;  ///< Column-major; the identity by default.
using Mat4 = glm::mat4;  ///< Column-major; the identity by default.
using Quat = glm::quat;  ///< The identity by default. To build one from its four numbers use QuatXyzw.

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float TwoPi = 2 * Pi;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 180 / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float MaxFloat = std::numeric_limits<float>::max();
inline constexpr float VectorEpsilon = 1e-5f;  ///< A vector no longer than this has no direction.

namespace Vector {
inline constexpr Vec3 Zero{0, 0, 0};
inline constexpr Vec3 One{1, 1, 1};
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Left{-1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Down{0, -1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Back{0, 0, -1};
}  // namespace Vector

/// Takes its numbers in storage order, which the constructor of Quat does not promise.
constexpr Quat QuatXyzw(float x, float y, float z, float w) {
    Quat result;
    result.x = x;
    result.y = y;
    result.z = z;
    result.w = w;
    return result;
}

inline constexpr Quat IdentityRotation = QuatXyzw(0, 0, 0, 1);

// Numbers

template <class T>
concept Number = std::is_arithmetic_v<T>;

template <Number T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : value > max ? max : value;
}
template <Number A, Number B>
constexpr std::common_type_t<A, B> Min(A a, B b) {
    using T = std::common_type_t<A, B>;
    return T(a) < T(b) ? T(a) : T(b);
}
template <Number A, Number B>
constexpr std::common_type_t<A, B> Max(A a, B b) {
    using T = std::common_type_t<A, B>;
    return T(a) > T(b) ? T(a) : T(b);
}
template <Number T>
constexpr T Abs(T value) {
    return value < 0 ? -value : value;
}
template <Number T>
constexpr T Square(T value) {
    return value * value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
/// -1 below zero, otherwise 1: never 0.
constexpr float Sign(float value) { return value < 0 ? -1.0f : 1.0f; }
constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
/// Where the value lies between the two ends, in 0..1; 0 when they coincide.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
/// Carries a value from one range to another, clamped.
constexpr float Remap(float value, float fromMin, float fromMax, float toMin, float toMax) {
    return LerpUnclamped(toMin, toMax, InverseLerp(fromMin, fromMax, value));
}
/// Like Lerp, but easing in and out.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}
constexpr float MoveTowards(float current, float target, float maxDelta) {
    return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

inline bool IsFinite(float value) { return std::isfinite(value); }
/// Equal but for rounding.
bool Approximately(float a, float b);

/// Halves go to the even neighbour.
inline float Round(float value) { return std::nearbyint(value); }
/// These three saturate at the limits of int, and give 0 for NaN.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

/// Wraps into 0..length, negative values too.
float Repeat(float value, float length);
/// Wraps an index into 0..count-1, negative ones too.
constexpr int WrapIndex(int index, int count) { return (index % count + count) % count; }
/// Runs from 0 to the length and back again.
float PingPong(float value, float length);

/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
/// The same angle in (-180, 180].
inline float SignedDegrees(float angle) { return DeltaAngle(0, angle); }
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

/// The Lerp fraction that closes a gap at the same pace whatever the frame rate.
inline float DampFactor(float sharpness, float deltaTime) { return 1 - std::exp(-sharpness * deltaTime); }

/// A critically damped spring that never overshoots. The caller keeps the velocity between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = Infinity);

// Vectors

constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

constexpr float LengthSquared(Vec2 v) { return Dot(v, v); }
constexpr float LengthSquared(Vec3 v) { return Dot(v, v); }
inline float Length(Vec2 v) { return std::sqrt(Dot(v, v)); }
inline float Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
inline float DistanceSquared(Vec2 a, Vec2 b) { return LengthSquared(a - b); }
inline float DistanceSquared(Vec3 a, Vec3 b) { return LengthSquared(a - b); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }

/// Zero for a vector that is too short to have a direction.
inline Vec2 Normalized(Vec2 v) {
    const float length = Length(v);
    return length > VectorEpsilon ? v / length : Vec2(0);
}
inline Vec3 Normalized(Vec3 v) {
    const float length = Length(v);
    return length > VectorEpsilon ? v / length : Vec3(0);
}
inline Vec3 Direction(Vec3 from, Vec3 to) { return Normalized(to - from); }
Vec2 ClampLength(Vec2 v, float maxLength);
Vec3 ClampLength(Vec3 v, float maxLength);

constexpr Vec3 WithX(Vec3 v, float x) { return {x, v.y, v.z}; }
constexpr Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }
constexpr Vec3 WithZ(Vec3 v, float z) { return {v.x, v.y, z}; }
/// The vector without its height.
constexpr Vec3 Flat(Vec3 v) { return WithY(v, 0); }
inline float FlatDistance(Vec3 a, Vec3 b) { return Length(Flat(a - b)); }
constexpr Vec2 ToXz(Vec3 v) { return {v.x, v.z}; }
constexpr Vec3 FromXz(Vec2 v, float y = 0) { return {v.x, y, v.y}; }

constexpr Vec2 Min(Vec2 a, Vec2 b) { return {Min(a.x, b.x), Min(a.y, b.y)}; }
constexpr Vec2 Max(Vec2 a, Vec2 b) { return {Max(a.x, b.x), Max(a.y, b.y)}; }
constexpr Vec2 Abs(Vec2 v) { return {Abs(v.x), Abs(v.y)}; }
constexpr Vec3 Min(Vec3 a, Vec3 b) { return {Min(a.x, b.x), Min(a.y, b.y), Min(a.z, b.z)}; }
constexpr Vec3 Max(Vec3 a, Vec3 b) { return {Max(a.x, b.x), Max(a.y, b.y), Max(a.z, b.z)}; }
constexpr Vec3 Abs(Vec3 v) { return {Abs(v.x), Abs(v.y), Abs(v.z)}; }
constexpr Vec2 Clamp(Vec2 v, Vec2 min, Vec2 max) { return {Clamp(v.x, min.x, max.x), Clamp(v.y, min.y, max.y)}; }
constexpr Vec3 Clamp(Vec3 v, Vec3 min, Vec3 max) {
    return {Clamp(v.x, min.x, max.x), Clamp(v.y, min.y, max.y), Clamp(v.z, min.z, max.z)};
}
constexpr float MinComponent(Vec3 v) { return Min(v.x, Min(v.y, v.z)); }
constexpr float MaxComponent(Vec3 v) { return Max(v.x, Max(v.y, v.z)); }
/// Divides each component, giving 0 where the divisor is 0: the way to undo a scale.
constexpr Vec3 SafeDivide(Vec3 v, Vec3 by) {
    return {by.x == 0 ? 0 : v.x / by.x, by.y == 0 ? 0 : v.y / by.y, by.z == 0 ? 0 : v.z / by.z};
}

inline bool IsFinite(Vec2 v) { return IsFinite(v.x) && IsFinite(v.y); }
inline bool IsFinite(Vec3 v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }
inline bool Approximately(Vec2 a, Vec2 b) { return DistanceSquared(a, b) < Square(VectorEpsilon); }
inline bool Approximately(Vec3 a, Vec3 b) { return DistanceSquared(a, b) < Square(VectorEpsilon); }
constexpr bool IsZero(Vec2 v) { return LengthSquared(v) < Square(VectorEpsilon); }
constexpr bool IsZero(Vec3 v) { return LengthSquared(v) < Square(VectorEpsilon); }

inline Vec2 LerpUnclamped(Vec2 from, Vec2 to, float t) { return from + (to - from) * t; }
inline Vec3 LerpUnclamped(Vec3 from, Vec3 to, float t) { return from + (to - from) * t; }
inline Vec4 LerpUnclamped(Vec4 from, Vec4 to, float t) { return from + (to - from) * t; }
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
inline Vec3 Lerp(Vec3 from, Vec3 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
inline Vec4 Lerp(Vec4 from, Vec4 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
/// Turns the direction at an even pace while the length changes linearly.
Vec3 Slerp(Vec3 from, Vec3 to, float t);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
/// Turns a vector towards another and keeps its length.
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxDegrees);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = Infinity);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = Infinity);

/// In 0..180; 0 when either vector is zero.
float Angle(Vec2 from, Vec2 to);
float Angle(Vec3 from, Vec3 to);
/// Positive from +X towards +Y.
float SignedAngle(Vec2 from, Vec2 to);
/// The whole angle between the two, negative when the turn runs against the axis.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// The heading of a direction about +Y: 0 along +Z, 90 along +X.
float Yaw(Vec3 direction);
/// Turns from +X towards +Y.
Vec2 Rotated(Vec2 v, float degrees);

/// Neither the direction nor the normal needs to be of unit length.
Vec3 Project(Vec3 v, Vec3 direction);
inline Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) { return v - Project(v, normal); }
inline Vec3 Reflect(Vec3 v, Vec3 unitNormal) { return v - 2 * Dot(v, unitNormal) * unitNormal; }
/// Some unit vector at right angles to the given one.
Vec3 Perpendicular(Vec3 v);

// Rotations. `rotation * vector` turns a vector; `a * b` applies b first.

/// Turns about Z, then X, then Y.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
/// Each angle in [0, 360). Looking straight up or down, all the roll is read as yaw.
Vec3 ToEuler(Quat rotation);

/// The identity for a zero axis.
Quat AngleAxis(float degrees, Vec3 axis);
struct AngleAndAxis {
    float angle = 0;  ///< Degrees, in 0..360.
    Vec3 axis = Vector::Right;
};
AngleAndAxis ToAngleAxis(Quat rotation);
/// The axis scaled by the angle in radians, the short way round: over a time, an angular velocity.
Vec3 ToRotationVector(Quat rotation);
Quat FromRotationVector(Vec3 radians);

/// Points +Z along `forward`, with +Y as near `up` as it can be. The identity for a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = Vector::Up);
/// The shortest turn from one direction to another.
Quat FromToRotation(Vec3 from, Vec3 to);

constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
constexpr Quat Inverse(Quat rotation) { return QuatXyzw(-rotation.x, -rotation.y, -rotation.z, rotation.w); }
/// The identity for a zero quaternion.
Quat Normalized(Quat rotation);
inline bool IsFinite(Quat q) { return IsFinite(Vec3(q.x, q.y, q.z)) && IsFinite(q.w); }
constexpr bool Approximately(Quat a, Quat b) { return Abs(Dot(a, b)) > 0.999999f; }
/// In 0..180.
float Angle(Quat from, Quat to);

/// All of these go the short way round and give a unit quaternion.
Quat LerpUnclamped(Quat from, Quat to, float t);
Quat SlerpUnclamped(Quat from, Quat to, float t);
inline Quat Lerp(Quat from, Quat to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
inline Quat Slerp(Quat from, Quat to, float t) { return SlerpUnclamped(from, to, Clamp01(t)); }
Quat RotateTowards(Quat current, Quat target, float maxDegrees);

// Matrices

/// Scales, then turns, then moves.
Mat4 Trs(Vec3 position, Quat rotation, Vec3 scale = Vector::One);
/// The inverse of Trs. An axis of zero scale collapses to zero.
Mat4 InverseTrs(Vec3 position, Quat rotation, Vec3 scale = Vector::One);
/// All zeros for a matrix that has no inverse.
Mat4 Inverse(const Mat4& matrix);

inline Vec3 TransformVector(const Mat4& m, Vec3 v) { return Vec3(m[0]) * v.x + Vec3(m[1]) * v.y + Vec3(m[2]) * v.z; }
inline Vec3 TransformPoint(const Mat4& m, Vec3 point) { return TransformVector(m, point) + Vec3(m[3]); }
/// With the division by w that a projection needs.
Vec3 ProjectPoint(const Mat4& matrix, Vec3 point);

inline Vec3 PositionOf(const Mat4& matrix) { return Vec3(matrix[3]); }
Quat RotationOf(const Mat4& matrix);
/// A mirroring shows as a negative X.
Vec3 ScaleOf(const Mat4& matrix);

/// From the world into view space, which looks down -Z.
Mat4 ViewMatrix(Vec3 eye, Quat rotation);
/// From view space into OpenGL clip space.
Mat4 Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane);
Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

}  // namespace engine

/// Lets vectors and rotations go straight into a log line: "{:.2f}" gives "(1.00, 2.00, 3.00)".
template <glm::length_t Size, class T>
struct fmt::formatter<glm::vec<Size, T>> : fmt::formatter<T> {
    auto format(const glm::vec<Size, T>& vector, fmt::format_context& context) const {
        for (glm::length_t i = 0; i < Size; ++i) {
            context.advance_to(fmt::format_to(context.out(), "{}", i == 0 ? "(" : ", "));
            context.advance_to(fmt::formatter<T>::format(vector[i], context));
        }
        return fmt::format_to(context.out(), ")");
    }
};

template <>
struct fmt::formatter<engine::Quat> : fmt::formatter<engine::Vec4> {
    template <class Context>
    auto format(const engine::Quat& q, Context& context) const {
        return fmt::formatter<engine::Vec4>::format({q.x, q.y, q.z, q.w}, context);
    }
};
