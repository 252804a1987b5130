#pragma once

#include <optional>
#include <vector>

#include "engine/base/Pose.h"

namespace engine {
class PhysicsBody;
}

namespace engine::physics {

class Constraint;
struct Fixture;

/// Linear in metres per second, angular in radians per second about the centre of mass.
struct Motion {
    Vec3 linear;
    Vec3 angular;

    Vec3 At(Vec3 arm) const { return linear + Cross(angular, arm); }
    Motion& operator+=(const Motion& other) {
        linear += other.linear;
        angular += other.angular;
        return *this;
    }
};

/// `ClampLength`, for the speeds that every body is held to twice in every step. Nearly all are well within their
/// limit, and a square against a square tells so without a root; the rest, and any that is only just within, take the
/// exact way, so the result is the same to the bit.
inline Vec3 SpeedWithin(Vec3 speed, float limit) {
    if (limit > 0 && Dot(speed, speed) < Square(limit) * 0.999f) return speed;
    return ClampLength(speed, limit);
}

/// See `PhysicsBody` for the meanings.
struct BodySettings {
    float mass = 1;
    float drag = 0;
    float angularDrag = 0;
    float maxAngularSpeed = Infinity;
    std::optional<float> sleepThreshold;
    int solverIterations = 0;
    bool useGravity = true;
    bool continuous = false;
    Vec3 freeToMove = Vector::One;  ///< 0 for each frozen world axis.
    Vec3 freeToTurn = Vector::One;  ///< 0 for each frozen axis of its own.
    std::optional<Vec3> centerOfMass;
    std::optional<Vec3> inertia;
    Quat inertiaRotation;

    bool operator==(const BodySettings&) const = default;
};

/// Whom a body meets. A change must go through the world, which revises the contacts.
struct BodyFilter {
    bool kinematic = false;
    bool detectCollisions = true;
    uint32_t includeLayers = 0;
    uint32_t excludeLayers = 0;
    bool kinematicContacts = false;  ///< Kinematic, it still touches other kinematic bodies, which neither pushes.
    bool queryOnly = false;          ///< Queries find it, but it meets nothing: no body, scenery, trigger or walker.

    bool operator==(const BodyFilter&) const = default;
};

struct MassProperties {
    float mass = 1;
    Vec3 center;   ///< In the body's space.
    Vec3 inertia;  ///< About the principal axes.
    Quat axes;
    float radius = 0;  ///< Of a ball about the centre that holds the body.
};

/// The simulated side of a `PhysicsBody`.
struct Body {
    static constexpr float MinMass = 1e-4f;

    PhysicsBody* owner = nullptr;  ///< None for the body that carries a character.
    BodySettings settings;
    Motion acceleration;    ///< Lasts for the next step.
    Motion velocityChange;  ///< Arrives with the next step.
    /// Gathered with a dynamic body's island; a moving bone's are read only while one of them holds a dynamic body.
    std::vector<Constraint*> constraints;
    float restTime = 0;
    uint32_t putToSleepAt = 0;
    /// A steady push given while it slept, for the step numbered `steadyAt`: taken only if it wakes in that step.
    Motion steadyAcceleration;
    Motion steadyVelocityChange;
    uint32_t steadyAt = 0;
    uint32_t teleportedAt = 0;
    int solverIndex = -1;
    /// A kinematic body that several islands meet ties them to one thread, since each writes into it as it solves.
    uint32_t metAt = 0;
    int metBy = -1;          ///< The island that met it first in that step.
    float jointTension = 0;  ///< Force times lever arm over its joints, newton metres.
    bool whipped = false;    ///< Its joints swung a link so far in the last step that it is drawn as that left it.

    // What every step reads of every awake body lies together from here to its mass, in as few lines of memory as it
    // fits: a crowd's moving bones are read three times a step each, and little else of them.
    BodyFilter filter;
    int awakeIndex = -1;  ///< In the world's list; a kinematic body is awake while it moves.
    /// The step that carried the kinematic body where nothing could feel it go, or 0. Its motion in that step is worked
    /// out only if somebody asks for it (`World::MotionOf`).
    uint32_t unfeltAt = 0;
    uint32_t preparedAt = 0;
    uint32_t gatheredAt = 0;
    uint32_t placedAt = 0;  ///< The step that comes after its pose was last written.
    /// Of its constraints, those that hold a dynamic body: kept by the world as they come and go and bodies change
    /// kind.
    int dynamicLinks = 0;
    std::vector<Fixture*> fixtures;

    Pose pose;
    Pose settledPose;          ///< Where the last step or teleport left it.
    Pose previousPose;         ///< The same, one step earlier.
    std::optional<Pose> goal;  ///< Where the next step carries a kinematic body.

    Motion motion;
    Motion approach;  ///< The motion in this step before gravity, forces and the solver.
    Motion travel;    ///< What moves it in this step: the motion, plus corrections that give it no momentum.

    bool IsDynamic() const { return !filter.kinematic; }
    bool IsAwake() const { return awakeIndex >= 0; }

    const MassProperties& Mass() const {
        if (!_mass) _mass = MeasureMass();
        return *_mass;
    }
    void ForgetMass() { _mass.reset(); }
    Vec3 WorldCenter() const { return pose.TransformPoint(Mass().center); }
    /// The change of angular velocity that an angular impulse makes.
    Vec3 SpinFrom(Vec3 angularImpulse) const;

    /// Takes in gravity, drag and what was added since the last step.
    void Accelerate(Vec3 gravity, float deltaTime);
    void Advance(const Motion& by, float deltaTime) { pose = Advanced(by, deltaTime); }
    /// Where that would leave it.
    Pose Advanced(const Motion& by, float deltaTime) const;
    /// The steady motion that gets it there in this time.
    Motion MotionTo(const Pose& end, float deltaTime) const { return MotionBetween(pose, end, deltaTime); }
    Motion MotionBetween(const Pose& start, const Pose& end, float deltaTime) const {
        return MotionBetween(start, start.rotation * Mass().center, end, deltaTime);
    }
    /// The same, given where its centre of mass lies from its origin at the start.
    Motion MotionBetween(const Pose& start, Vec3 startArm, const Pose& end, float deltaTime) const;
    void Stop();

private:
    MassProperties MeasureMass() const;
    /// Without what its frozen axes and its top speeds forbid.
    Motion Limited(Motion wanted) const;

    mutable std::optional<MassProperties> _mass;
};

/// Like ToRotationVector, but exact for tiny turns too, which is where joints and resting things spend their lives.
Vec3 RotationVector(Quat rotation);

inline bool IsDynamic(const Body* body) { return body && body->IsDynamic(); }

}  // namespace engine::physics
