#pragma once

#include <vector>

#include "engine/physics/simulation/Body.h"
#include "engine/physics/simulation/Fixture.h"

namespace engine::physics {

/// Two fixtures that are near each other and may meet.
struct Contact {
    /// Metres. Surfaces nearer than this get points that let them close the gap, but no more.
    static constexpr float Margin = 0.01f;

    struct Point {
        Vec3 localOnFirst;  ///< These three are in the space of their fixture; the normal in that of the second.
        Vec3 localOnSecond;
        Vec3 localNormal;
        int triangle = -1;
        float load = 0;  ///< Newtons along the normal and across it, from which the solver starts.
        Vec3 friction;

        Vec3 onFirst;
        Vec3 onSecond;
        Vec3 normal;  ///< From the second fixture towards the first.
        float gap = 0;
        float impulse = 0;  ///< Along the normal, in the last step.
    };

    Fixture* first = nullptr;  ///< Never loose triangles.
    Fixture* second = nullptr;
    bool isTrigger = false;

    std::vector<Point> points;
    Vec3 impulse;           ///< On the first fixture in the last step, friction included.
    Vec3 approachVelocity;  ///< Of the first relative to the second, before the solver.
    uint32_t visitedAt = 0;

    bool touching = false;
    bool wasTouching = false;
    bool isHeard = false;  ///< Somebody was told that it began, and must be told that it ends.

    Fixture& Other(const Fixture& one) const { return &one == first ? *second : *first; }
    /// Neither can push the other, so the two only ever overlap; they are told of it as a collision all the same.
    bool IsBetweenKinematic() const {
        return !isTrigger && first->body && second->body && !first->body->IsDynamic() && !second->body->IsDynamic();
    }

    /// Finds the points at which the two may meet in the coming step, at any speed.
    void Collide(float deltaTime);
    /// Whether the points, once solved, amount to a touch.
    bool IsPressing() const;
    /// For triggers: whether the two overlap now, or passed through each other in the last step.
    bool Overlaps() const;
    /// After a teleport or a change of shape, from which nothing may be concluded.
    void ForgetPoints() {
        _cachedReach = 0;
        _pointsAreHistory = false;
    }

private:
    void FindPoints(Vec3 motion, Vec3 approach, float turningReach);
    Separation WayOut(const Solid& piece, int triangle, const std::vector<Point>& old) const;
    void KeepOldCorners(const std::vector<Point>& old, float reach);
    void Locate(Point& point) const;

    Pose _cachedPose;  ///< Of the first in the second's space, when the points were found.
    float _cachedReach = 0;
    bool _pointsAreHistory = false;  ///< The two got here by moving on from the present points.
};

}  // namespace engine::physics
