#pragma once

#include "engine/physics/Query.h"
#include "game/visuals/rope/simulation/RopeData.h"

namespace fernwick {

/// How a rope meets the scene's colliders: it looks round some of its particles at the end of one frame, and makes
/// planes of what it found for the next.
class RopeContacts {
public:
    /// How far from a particle of this radius the rope looks for colliders.
    static float Reach(float radius) { return radius * Foresight; }

    /// Looks round every `stride`-th particle, and ahead of those that move further than `radius` in a step.
    void Query(const NativeRope& rope, int stride, float radius, LayerMask layers);
    /// Uses up the last query.
    void BuildPlanes(const NativeRope& rope);
    /// Pushes back the bodies that the rope has pressed on.
    void ApplyFeedback(float impulseScale) const;
    void Clear();

    std::span<ParticlePlanes> Planes() { return _planes; }

private:
    static constexpr int MaxHitsPerOverlap = 5;
    /// Room round a particle, so that it meets what it is about to touch.
    static constexpr float Foresight = 1.5f;

    void AddPlane(int particle, Vec3 point, Vec3 normal, Ref<RigidBody> body);
    void AddPlaneOf(const Collider& collider, int particle, Vec3 position);

    int _stride = 1;
    std::vector<OverlapSphereCommand> _overlapCommands;
    std::vector<Ref<Collider>> _overlapResults;
    std::vector<CastCommand> _raycastCommands;
    std::vector<RaycastHit> _raycastResults;
    std::vector<int> _raycastParticles;

    std::vector<ParticlePlanes> _planes;
    std::vector<std::array<Ref<RigidBody>, ParticlePlanes::MaxCollisionPlanesPerParticle>> _bodies;
};

}  // namespace fernwick
