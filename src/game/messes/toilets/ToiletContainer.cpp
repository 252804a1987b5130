/*
 * Tracks what the bowl's trigger touches and makes loose pickups children of _container, so that
 * they move with it. Entering lists a pickup along with its rigid and articulation bodies, and
 * leaving takes all three entries out again. Hands add only a rigid body, so IsSomethingDetected,
 * which looks at pickups, ignores them. Who holds a pickup decides whether its parent may be
 * changed, on the way in and on the way out.
 */
#include "game/messes/toilets/ToiletContainer.h"

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/PhysicsLayers.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {
namespace {

using Self = ToiletContainer;

}  // namespace

void ToiletContainer::Describe(Schema<ToiletContainer>& schema) {
    schema.Required("container", &Self::_container)
        .Field("topPointLimit", &Self::_topPointLimit)
        .Field("parentLayerExclude", &Self::_parentLayerExclude);
}

bool ToiletContainer::IsExcluded(const Collider& other) const {
    // Tests the parent's layer, not the collider's own. A collider on the pickup's own object has
    // _container as its parent once taken in, so the mask must not hold that container's layer, or
    // its exit would be ignored.
    const SceneObject* parent = other.Owner().Parent();
    return parent && _parentLayerExclude.Contains(parent->Layer());
}

void ToiletContainer::OnTriggerEnter(Collider& other) {
    if (IsExcluded(other)) return;
    if (other.Owner().Layer() == PhysicsLayers::Hands) {
        const Ref<RigidBody> body = other.Owner().GetComponentInParent<RigidBody>();
        if (body && std::ranges::count(_rigidbodies, body) == 0) _rigidbodies.push_back(body);
    }
    if (other.Owner().Layer() != PhysicsLayers::Pickups) return;
    const Ref<Pickup> pickup = other.Owner().GetComponentInParent<Pickup>();
    // A pickup with several colliders enters once for each; only the first adds it, which keeps
    // the three lists free of repeats of it.
    if (!pickup || std::ranges::count(_pickups, pickup) > 0) return;
    _pickups.push_back(pickup);
    _rigidbodies.push_back(pickup->RigidbodyRoot());
    _articulationBodies.push_back(pickup->ArticulationRoot());
    // What a hand holds stays where the hand has it.
    if (!pickup->CheckIsGrabbed()) pickup->Owner().SetParent(_container.Get(), Keep::WorldPose);
}

void ToiletContainer::OnTriggerExit(Collider& other) {
    if (IsExcluded(other)) return;
    if (other.Owner().Layer() == PhysicsLayers::ToiletBowl) {
        const Ref<RigidBody> body = other.Owner().GetComponentInParent<RigidBody>(Inactive::Include);
        if (const auto found = std::ranges::find(_rigidbodies, body); body && found != _rigidbodies.end())
            _rigidbodies.erase(found);
    }
    if (other.Owner().Layer() != PhysicsLayers::Pickups) return;
    // Inactive objects are searched too, so a pickup switched off inside the bowl can still be
    // found and taken off the lists.
    const Ref<Pickup> pickup = other.Owner().GetComponentInParent<Pickup>(Inactive::Include);
    if (!pickup) return;
    std::erase(_pickups, pickup);
    // Hands share this list, so just the one entry for this pickup's body is removed.
    if (const auto found = std::ranges::find(_rigidbodies, pickup->RigidbodyRoot()); found != _rigidbodies.end())
        _rigidbodies.erase(found);
    if (const auto found = std::ranges::find(_articulationBodies, pickup->ArticulationRoot());
        found != _articulationBodies.end())
        _articulationBodies.erase(found);
    // A pickup that the hand takes out is the hand's: only one that falls or is knocked out is let loose.
    if (!pickup->CheckIsGrabbed() && pickup->Owner().Parent() == _container.Get())
        pickup->Owner().SetParent(nullptr, Keep::WorldPose);
}

}  // namespace fernwick
