/*
 * Turns the connections queued during a frame into targets for the solver, then turns the feedback
 * gathered in those targets into impulses on the bodies. `_live` and `_targets` share their
 * indices between `Prepare` and `ApplyFeedback`. `ApplyFeedback` has to come before the next
 * `Prepare`, whose swap and clear drop whatever is still live, with its reaction unspent and its
 * particle's mass unrestored.
 */
#include "game/visuals/rope/simulation/RopeCouplings.h"

#include "game/visuals/rope/simulation/RigidbodyExtensions.h"

namespace fernwick {

void RopeCouplings::Prepare(NativeRope& rope) {
    _live.swap(_queued);
    _queued.clear();
    if (_live.size() > MaxRigidbodyConnections) {
        Log::Warning(
            "Encountered too many live rigid body connections ({}) this frame. "
            "Limiting enforcement to the max value ({}) to avoid a performance drop...",
            _live.size(), MaxRigidbodyConnections);
        _live.resize(MaxRigidbodyConnections);
    }

    _targets.clear();
    for (const auto& [body, damping, target] : _live) {
        // A connection without a body keeps its slot, so that the indices still match, but at
        // stiffness 0 it pulls nothing.
        _targets.push_back({target.particleIndex, target.position, body ? target.stiffness : 0});
        // A kinematic body takes no reaction, so its particle follows the target and the segments
        // cannot drag it off.
        if (body && body->IsKinematic()) rope.particleSettings[target.particleIndex].massMultiplier = 0;
    }
}

void RopeCouplings::ApplyFeedback(NativeRope& rope, float impulseScale) {
    for (size_t i = 0; i < _live.size(); ++i) {
        const ParticleTarget& target = _targets[i];
        rope.particleSettings[target.particleIndex].massMultiplier = 1;
        RigidBody* body = _live[i].rigidbody;
        if (!body) continue;

        const Vec3 impulse = target.feedback * impulseScale;
        RigidbodyExtensions::ApplyImpulseNow(*body, target.position, impulse);
        RigidbodyExtensions::SetPointVelocityNow(*body, target.position, Normalized(impulse), 0,
                                                 _live[i].rigidbodyDamping);
    }
    _live.clear();
}

void RopeCouplings::Clear(NativeRope& rope) {
    ApplyFeedback(rope, 0);
    _queued.clear();
}

}  // namespace fernwick
