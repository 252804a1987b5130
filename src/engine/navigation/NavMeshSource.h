#pragma once

#include <array>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

template <class T>
class Schema;

/// The walker that a navigation mesh is built for, and how finely the ground is sampled.
struct NavMeshSettings {
    static void Describe(Schema<NavMeshSettings>& schema);

    float agentRadius = 0.4f;    ///< Metres kept clear of walls. Wider than a body, since walkers cut corners.
    float agentHeight = 1.6f;    ///< Metres of headroom.
    float maxClimb = 0.2f;       ///< Highest step, in metres.
    float maxSlope = 40.0f;      ///< Steepest ramp, in degrees.
    float cellSize = 0.1f;       ///< Metres between ground samples. Build time grows with its inverse square.
    float cellHeight = 0.02f;    ///< Height resolution, in metres.
    float minIslandArea = 4.0f;  ///< Square metres. Smaller patches that lead nowhere, like table tops, are dropped.

    bool operator==(const NavMeshSettings&) const = default;
};

/// A volume in which walking is forbidden, or merely unwelcome.
struct NavMeshZone {
    std::array<Vec3, 4> footprint;  ///< A convex outline; heights are ignored.
    float bottom = 0.0f;
    float top = 2.0f;
    bool blocked = false;
    unsigned penalty = 0;  ///< Metres of detour that a walker accepts to save one metre in here.

    bool operator==(const NavMeshZone&) const = default;
};

/// Everything that a navigation mesh is built from, in world space.
struct NavMeshSource {
    NavMeshSettings settings;
    std::vector<Vec3> triangles;  ///< Three corners each, in either winding.
    std::vector<NavMeshZone> zones;

    bool operator==(const NavMeshSource&) const = default;
};

}  // namespace engine
