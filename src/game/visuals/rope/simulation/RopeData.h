#pragma once

#include "game/core/Game.h"

namespace fernwick {

struct ParticleSettings {
    float massMultiplier = 1;  ///< At 0 the rope cannot move it; only pins and colliders still do.
    bool canCollideWithRope = true;
    bool canCollideWithColliders = true;
};

/// A rope's particles, in world space. The three lists are of one length.
struct NativeRope {
    int Count() const { return static_cast<int>(positions.size()); }

    std::vector<Vec3> positions;
    std::vector<Vec3> prevPositions;
    std::vector<ParticleSettings> particleSettings;
};

/// A rope's size as it was spawned, in metres.
struct Measurements {
    /// The particle nearest to this distance along the rope.
    int GetParticleIndexAt(float distance) const {
        return particleSpacing > 0 ? Clamp(FloorToInt(distance / particleSpacing + 0.5f), 0, particleCount - 1) : 0;
    }

    float spawnCurveLength = 0;
    float realCurveLength = 0;  ///< From particle to particle, which cuts the corners.
    int segmentCount = 0;
    int particleCount = 0;
    float particleSpacing = 0;
};

/// The piece of a collider's surface that is nearest to a particle.
struct CollisionPlane {
    Vec3 point;
    Vec3 normal;
    Vec3 velocityChange;  ///< How far the surface moves in one step.
    Vec3 feedback;        ///< How hard the particle has pushed on it.
};

struct ParticlePlanes {
    static constexpr int MaxCollisionPlanesPerParticle = 3;

    std::array<CollisionPlane, MaxCollisionPlanesPerParticle> planes;
    int active = 0;
};

/// Draws a particle towards a point.
struct ParticleTarget {
    int particleIndex = 0;
    Vec3 position;
    float stiffness = 0;  ///< The share of the way that is made in each pass.
    Vec3 feedback;        ///< How hard the particle has pulled back.
};

}  // namespace fernwick
