/*
 * Moves the particles by their own momentum, then corrects their places until spacing, planes and
 * targets roughly agree. Speed is not stored: it is the gap between `positions` and
 * `prevPositions`, so a correction to either also changes the next move. Within a pass the later
 * constraint has the last word, which puts targets above planes and planes above spacing. Feedback
 * adds up over the passes for the bodies to receive afterwards.
 */
#include "game/visuals/rope/simulation/SimulateRopeJob.h"

namespace fernwick {
namespace {

// A multiplier of 0 stands for a particle that cannot be moved, so its inverse is 0 as well and
// not a division by zero. A multiplier of 2 gives 0.5, half the share of a normal particle.
float InverseWeight(const ParticleSettings& particle) {
    return particle.massMultiplier > 0 ? 1 / particle.massMultiplier : 0;
}

}  // namespace

void SimulateRopeJob::Run() const {
    isChanged = false;
    for (ParticleTarget& target : particleTargets) target.feedback = {};

    // Sweeping from either end in turn keeps errors from piling up at one of them.
    bool forward = true;
    for (int substep = 0; substep < substeps; ++substep) {
        Integrate(deltaTime / static_cast<float>(substeps));
        if (selfRadius > 0) SeparateParticles();
        // The direction carries on from one substep to the next: with 3 passes in each, the second
        // substep starts backward.
        for (int pass = 0; pass < solverIterations; ++pass, forward = !forward) {
            KeepSpacing(forward);
            KeepOffPlanes();
            PullToTargets();
        }
    }
}

void SimulateRopeJob::Integrate(float step) const {
    constexpr float SmallestMove = 1e-4f;
    for (int i = 0; i < rope.Count(); ++i) {
        // The old place is updated even for a particle of mass 0, so that it has no stale move to
        // make up for once its mass returns.
        const Vec3 moved = rope.positions[i] - std::exchange(rope.prevPositions[i], rope.positions[i]);
        if (rope.particleSettings[i].massMultiplier == 0) continue;
        isChanged |= MaxComponent(Abs(moved)) >= SmallestMove;
        // The factor applies in each substep: at 0.9, two substeps leave 0.81 of the incoming
        // move.
        rope.positions[i] += (moved + externalAcceleration * Square(step)) * energyKept;
    }
}

void SimulateRopeJob::SeparateParticles() const {
    for (int a = 0; a < rope.Count(); ++a) {
        if (!rope.particleSettings[a].canCollideWithRope) continue;
        for (int b = 0; b < rope.Count(); ++b) {
            // Each side takes half. With `selfRadius` 1 and a distance of 0.6, both move 0.2 and
            // the pair is settled when it comes up again the other way round.
            const Vec3 push = PushAway(rope.positions[a], rope.positions[b]) / 2.0f;
            rope.positions[a] += push;
            if (rope.particleSettings[b].canCollideWithRope) rope.positions[b] -= push;
        }
        for (const NativeRope* other : ropesToCollide) {
            // The other rope is only read, so this particle takes the whole push.
            for (const Vec3& position : other->positions) rope.positions[a] += PushAway(rope.positions[a], position);
        }
    }
}

// Nothing for two particles at one point, and so for a particle and itself.
Vec3 SimulateRopeJob::PushAway(Vec3 position, Vec3 from) const {
    return Direction(from, position) * Max(selfRadius - Distance(from, position), 0.0f);
}

void SimulateRopeJob::KeepSpacing(bool forward) const {
    const int segments = isLoop ? rope.Count() : rope.Count() - 1;
    for (int i = 0; i < segments; ++i) {
        const int a = forward ? i : segments - 1 - i;
        // The remainder matters for a loop, where the last segment joins the last particle to the
        // first.
        const int b = (a + 1) % rope.Count();
        const float weightA = InverseWeight(rope.particleSettings[a]);
        const float weightB = InverseWeight(rope.particleSettings[b]);
        if (weightA + weightB == 0) continue;

        const Vec3 offset = rope.positions[a] - rope.positions[b];
        // The error is shared by inverse weight. At a distance of 1.2, spacing 1 and stiffness 1,
        // two particles of weight 1 move 0.1 each; if one has weight 0, the other moves the full
        // 0.2.
        const Vec3 correction =
            Normalized(offset) * ((Length(offset) - desiredSpacing) * stiffness / (weightA + weightB));
        rope.positions[a] -= correction * weightA;
        rope.positions[b] += correction * weightB;
    }
}

void SimulateRopeJob::KeepOffPlanes() const {
    for (size_t i = 0; i < collisionPlanes.size(); ++i) {
        if (!rope.particleSettings[i].canCollideWithColliders) continue;
        for (CollisionPlane& plane : std::span(collisionPlanes[i].planes).first(collisionPlanes[i].active)) {
            const float penetration = radius - Dot(rope.positions[i] - plane.point, plane.normal);
            if (penetration < 0) continue;
            rope.positions[i] += plane.normal * penetration;
            plane.feedback -= plane.normal * (penetration * rope.particleSettings[i].massMultiplier);

            const Vec3 slip = rope.positions[i] - rope.prevPositions[i] - plane.velocityChange;
            // Moving the old place towards the new one takes away speed along with the slip
            // against the surface. The limit grows with the depth: a penetration of 0.02 at
            // friction 0.5 removes at most 0.01.
            rope.prevPositions[i] += ClampLength(slip, penetration * friction);
        }
    }
}

void SimulateRopeJob::PullToTargets() const {
    for (ParticleTarget& target : particleTargets) {
        const Vec3 correction = (target.position - rope.positions[target.particleIndex]) * target.stiffness;
        // Mass plays no part in the pull, so a particle of mass 0 still follows. At stiffness 0.5,
        // two passes alone would leave a quarter of the distance.
        rope.positions[target.particleIndex] += correction;
        target.feedback -= correction * rope.particleSettings[target.particleIndex].massMultiplier;
    }
}

}  // namespace fernwick
