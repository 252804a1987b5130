#include "game/props/trays/ServPhysicsCache.h"

#include "engine/physics/RigidBody.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void ServPhysicsCache::Describe(Schema<ServPhysicsCache>& schema) {
    schema.Field("additionalRigidbodies", &ServPhysicsCache::_additionalRigidbodies);
}

CachedRigidbody ServPhysicsCache::CacheRigidbody(const RigidBody& body) {
    return {.bodyObject = body.Owner(),
            .mass = body.Mass(),
            .drag = body.Drag(),
            .angularDrag = body.AngularDrag(),
            .isKinematic = body.IsKinematic(),
            .useGravity = body.UsesGravity(),
            .centerOfMass = body.HasAutomaticCenterOfMass() ? std::nullopt : std::optional(body.CenterOfMass())};
}

void ServPhysicsCache::ApplyRigidbodyCache(RigidBody& body, const CachedRigidbody& cached) {
    ApplyOwnSettings(body, cached);
    body.SetDrag(cached.drag);
    body.SetAngularDrag(cached.angularDrag);
    body.SetKinematic(cached.isKinematic);
}

void ServPhysicsCache::ApplyOwnSettings(RigidBody& body, const CachedRigidbody& cached) {
    body.SetMass(cached.mass);
    body.SetUseGravity(cached.useGravity);
    if (cached.centerOfMass) body.SetCenterOfMass(*cached.centerOfMass);
}

void ServPhysicsCache::CacheAndDestroy(Pickup& pickup, SceneObject& rootObject) {
    const Ref<RigidBody> root = pickup.RigidbodyRoot();
    if (!root) return;
    _cachedRootRigidbody = CacheRigidbody(*root);
    _cachedRootRigidbody->bodyObject = rootObject;
    _cachedChildRigidbodies.clear();
    for (const Ref<RigidBody>& body : _additionalRigidbodies)
        if (body) _cachedChildRigidbodies.push_back(CacheRigidbody(*body));
    for (const Ref<RigidBody>& body : _additionalRigidbodies)
        if (body) body->Destroy();
    root->Destroy();
    pickup.SetRigidbodyRoot(nullptr);
}

void ServPhysicsCache::Restore(Pickup& pickup, SceneObject& rootObject) {
    if (pickup.RigidbodyRoot() || !_cachedRootRigidbody) return;
    // The pickup's own body is its holders': how still it lies, what it passes through and its drag are theirs to
    // say, whatever they said when it was taken away.
    RigidBody& root = rootObject.AddComponent<RigidBody>();
    ApplyOwnSettings(root, *_cachedRootRigidbody);
    pickup.SetRigidbodyRoot(root);
    pickup.Arbiter().Rebuilt();
    for (const CachedRigidbody& child : _cachedChildRigidbodies) {
        if (child.bodyObject) ApplyRigidbodyCache(child.bodyObject->AddComponent<RigidBody>(), child);
    }
    _cachedRootRigidbody.reset();
    _cachedChildRigidbodies.clear();
}

}  // namespace fernwick
