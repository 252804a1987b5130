#pragma once

#include "engine/physics/RigidBody.h"
#include "game/visuals/rope/simulation/RopeData.h"

namespace fernwick {

/// Ties a particle to a point of a body.
struct RigidbodyConnection {
    Ref<RigidBody> rigidbody;
    float rigidbodyDamping = 0;
    ParticleTarget target;
};

/// A rope's two-way connections to bodies. Each lasts one simulated frame: it is queued, then pulls its particle, and
/// at the start of the next frame the body gets the reaction.
class RopeCouplings {
public:
    static constexpr size_t MaxRigidbodyConnections = 24;

    void Queue(const RigidbodyConnection& connection) { _queued.push_back(connection); }
    /// Makes the queued ones live.
    void Prepare(NativeRope& rope);
    /// Ends the live ones.
    void ApplyFeedback(NativeRope& rope, float impulseScale);
    /// Ends all, without a push.
    void Clear(NativeRope& rope);

    std::span<ParticleTarget> Targets() { return _targets; }
    bool IsEmpty() const { return _queued.empty() && _live.empty(); }

private:
    std::vector<RigidbodyConnection> _queued;
    std::vector<RigidbodyConnection> _live;
    std::vector<ParticleTarget> _targets;
};

}  // namespace fernwick
