/*
 * Finds what the particles of a rope touch, describes it as planes, and pushes back on the bodies
 * behind them. Query fills the physics batches, BuildPlanes uses up their results and so must
 * follow it, and ApplyFeedback then walks the planes. Planes and bodies are kept in parallel,
 * under the same particle and slot.
 */
#include "game/visuals/rope/simulation/RopeContacts.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "game/visuals/rope/simulation/RigidbodyExtensions.h"

namespace fernwick {

void RopeContacts::Query(const NativeRope& rope, int stride, float radius, LayerMask layers) {
    // Kept so that BuildPlanes can get from a result back to its particle.
    _stride = stride;
    _overlapCommands.clear();
    _raycastCommands.clear();
    _raycastParticles.clear();
    for (int particle = 0; particle < rope.Count(); particle += stride) {
        const Vec3 position = rope.positions[particle];
        const Vec3 move = position - rope.prevPositions[particle];
        _overlapCommands.push_back({position, Reach(radius), layers});
        // A slow particle makes do with the overlap. One that moved 0.2 with a radius of 0.05 also
        // casts a ray 0.2 ahead, as far as it would go by repeating its last move.
        if (Length(move) <= radius) continue;
        _raycastCommands.push_back({{position, Normalized(move)}, Length(move), 0, layers});
        _raycastParticles.push_back(particle);
    }
    _overlapResults.resize(_overlapCommands.size() * MaxHitsPerOverlap);
    _raycastResults.resize(_raycastCommands.size());
    Physics::OverlapSphereBatch(_overlapCommands, _overlapResults, MaxHitsPerOverlap);
    Physics::CastBatch(_raycastCommands, _raycastResults);
}

void RopeContacts::BuildPlanes(const NativeRope& rope) {
    _planes.assign(rope.Count(), {});
    // Old entries may remain, but they lie beyond the active count, which starts again at zero.
    _bodies.resize(rope.Count());
    for (size_t hit = 0; hit < _overlapResults.size(); ++hit) {
        // Each overlap owns a fixed run of slots. If that were 4, with a stride of 2, hit 9 would
        // belong to overlap 2 and so to particle 4.
        const int particle = static_cast<int>(hit / MaxHitsPerOverlap) * _stride;
        // The last move repeated: from 1.0 to 1.2 predicts 1.4.
        const Vec3 predicted = 2.0f * rope.positions[particle] - rope.prevPositions[particle];
        if (const Collider* collider = _overlapResults[hit]) AddPlaneOf(*collider, particle, predicted);
    }
    for (size_t ray = 0; ray < _raycastResults.size(); ++ray) {
        const RaycastHit& hit = _raycastResults[ray];
        if (hit.collider) AddPlane(_raycastParticles[ray], hit.point, hit.normal, hit.GetRigidBody());
    }
    // Results serve once, so building again without a new query finds no hits.
    _overlapResults.clear();
    _raycastResults.clear();
}

void RopeContacts::AddPlaneOf(const Collider& collider, int particle, Vec3 position) {
    const auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
    if (!mesh || mesh->IsConvex()) {
        const Vec3 closest = collider.ClosestPoint(position);
        return AddPlane(particle, closest, Direction(closest, position), collider.AttachedRigidBody());
    }

    // A concave mesh has no inside to be pushed out of, so it is felt for, towards its middle.
    constexpr float BackOff = 0.1f;
    const Vec3 inwards = Direction(position, collider.Owner().Position());
    // The ray starts a little behind the position, so a surface that was only just crossed is
    // still hit. At the very middle there is no direction to cast in.
    const auto hit = IsZero(inwards) ? std::nullopt : collider.Raycast({position - inwards * BackOff, inwards});
    if (hit) AddPlane(particle, hit->point, hit->normal, collider.AttachedRigidBody());
}

void RopeContacts::AddPlane(int particle, Vec3 point, Vec3 normal, Ref<RigidBody> body) {
    auto& [planes, active] = _planes[particle];
    // Slots go to the first contacts found; once they are full, later ones are dropped. A zero
    // normal gives no side to push towards.
    if (IsZero(normal) || active == std::ssize(planes)) return;
    _bodies[particle][active] = body;
    // The last value is how far the surface moves in a step: 3 m/s over 0.02 s is 0.06 m. Without
    // a body it counts as still.
    planes[active++] = {point, normal, body ? body->PointVelocity(point) * Time::FixedStep : Vector::Zero};
}

void RopeContacts::ApplyFeedback(float impulseScale) const {
    for (size_t particle = 0; particle < _planes.size(); ++particle) {
        for (int i = 0; i < _planes[particle].active; ++i) {
            const CollisionPlane& plane = _planes[particle].planes[i];
            // Contacts without a body have nothing to push, so they are passed over.
            if (RigidBody* body = _bodies[particle][i])
                RigidbodyExtensions::ApplyImpulseNow(*body, plane.point, plane.feedback * impulseScale);
        }
    }
}

// The bodies can stay, since ApplyFeedback reaches them only through the planes.
void RopeContacts::Clear() {
    _overlapResults.clear();
    _raycastResults.clear();
    _planes.clear();
}

}  // namespace fernwick
