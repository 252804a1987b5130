#pragma once

#include "game/visuals/rope/simulation/RopeData.h"

namespace fernwick {

/// Takes a rope one step on: Verlet integration, then passes over its constraints. The caller keeps the ropes in
/// `ropesToCollide` from being simulated at the same time.
struct SimulateRopeJob {
    void Run() const;

    NativeRope& rope;
    std::span<const NativeRope* const> ropesToCollide;
    std::span<ParticlePlanes> collisionPlanes;  ///< One for each particle, or none.
    std::span<ParticleTarget> particleTargets;
    bool& isChanged;  ///< Whether any particle was on the move.

    float deltaTime = 0;
    Vec3 externalAcceleration;
    float energyKept = 1;
    bool isLoop = false;
    int substeps = 1;
    int solverIterations = 1;
    float stiffness = 1;
    float desiredSpacing = 0;
    float radius = 0;      ///< Kept from the planes.
    float selfRadius = 0;  ///< Kept between particles.
    float friction = 0;

private:
    void Integrate(float step) const;
    void SeparateParticles() const;
    Vec3 PushAway(Vec3 position, Vec3 from) const;
    void KeepSpacing(bool forward) const;
    void KeepOffPlanes() const;
    void PullToTargets() const;
};

}  // namespace fernwick
