/*
 * Takes a pickup's rigid bodies and joints away and builds them again later, carrying their
 * settings between the two in plain records. CacheAndDestroy first records everything and then
 * destroys it, joints before bodies; Restore goes the opposite way, from the pickup's own body to
 * the other bodies to the joints. The records name scene objects rather than bodies, because the
 * bodies are gone in the meantime. The record of the pickup's own body decides whether there is
 * anything to restore, and Restore empties the records when it is done.
 */
#include "game/props/trays/ServPhysicsCache.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void ServPhysicsCache::Describe(Schema<ServPhysicsCache>& schema) {
    schema.Field("additionalRigidbodies", &ServPhysicsCache::_additionalRigidbodies)
        .Field("additionalJoints", &ServPhysicsCache::_additionalJoints);
}

// The centre of mass is recorded only when it was set by hand. An automatic one stays empty, so
// that the rebuilt body is not pinned to a value that no longer follows its colliders.
CachedRigidbody ServPhysicsCache::CacheRigidbody(const RigidBody& body) {
    return {.bodyObject = body.Owner(),
            .mass = body.Mass(),
            .drag = body.Drag(),
            .angularDrag = body.AngularDrag(),
            .isKinematic = body.IsKinematic(),
            .useGravity = body.UsesGravity(),
            .centerOfMass = body.HasAutomaticCenterOfMass() ? std::nullopt : std::optional(body.CenterOfMass())};
}

// Only the additional bodies come through here and get everything back. From a record with mass 2
// and drag 3 an additional body gets both, while the pickup's own body, which goes through
// ApplyOwnSettings alone, gets the mass and not the drag.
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

// A joint that is neither a hinge nor a configurable one keeps the empty jointType, which
// ApplyJointCache turns into a fixed joint. A further kind of joint therefore needs a branch here
// and one there, or it comes back rigid.
CachedJoint ServPhysicsCache::CacheJoint(const Joint& joint) {
    CachedJoint cached{
        .ownerObject = joint.Owner(),
        .connectedObject = joint.ConnectedBody() ? Ref(joint.ConnectedBody()->Owner()) : nullptr,
        .anchor = joint.Anchor(),
        .connectedAnchor = joint.HasAutomaticConnectedAnchor() ? std::nullopt : std::optional(joint.ConnectedAnchor()),
        .axis = joint.GetAxis(),
        .secondaryAxis = joint.SecondaryAxis(),
        .breakForce = joint.BreakForce(),
        .breakTorque = joint.BreakTorque(),
        .enableCollision = joint.BodiesCollide(),
        .jointType = {}};
    if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
        cached.jointType = CachedHingeSettings{.limits = hinge->Limits(),
                                               .drive = hinge->Drive(),
                                               .targetAngle = hinge->TargetAngle(),
                                               .targetSpeed = hinge->TargetSpeed()};
    } else if (const auto* configurable = dynamic_cast<const ConfigurableJoint*>(&joint)) {
        cached.jointType = CachedConfigurableSettings{.motion = configurable->Motion(),
                                                      .angularMotion = configurable->AngularMotion(),
                                                      .linearLimit = configurable->LinearLimit(),
                                                      .angularLimits = configurable->AngularLimits(),
                                                      .linearLimitSpring = configurable->LinearLimitSpring(),
                                                      .angularLimitSpring = configurable->AngularLimitSpring(),
                                                      .linearDrive = configurable->LinearDrive(),
                                                      .rotationDriveMode = configurable->GetRotationDriveMode(),
                                                      .angularDrive = configurable->AngularDrive(),
                                                      .slerpDrive = configurable->SlerpDrive(),
                                                      .targetPosition = configurable->TargetPosition(),
                                                      .targetVelocity = configurable->TargetVelocity(),
                                                      .targetRotation = configurable->TargetRotation(),
                                                      .targetAngularVelocity = configurable->TargetAngularVelocity()};
    }
    return cached;
}

// The recorded type picks the component to add and sets what is special to it. The settings common
// to all joints follow through the base pointer, which each branch has set by then.
void ServPhysicsCache::ApplyJointCache(const CachedJoint& cached) {
    if (!cached.ownerObject) return;
    SceneObject& owner = *cached.ownerObject;
    Joint* joint = nullptr;
    if (const auto* settings = std::get_if<CachedHingeSettings>(&cached.jointType)) {
        HingeJoint& hinge = owner.AddComponent<HingeJoint>();
        hinge.SetLimits(settings->limits);
        hinge.SetDrive(settings->drive);
        hinge.SetTargetAngle(settings->targetAngle);
        hinge.SetTargetSpeed(settings->targetSpeed);
        joint = &hinge;
    } else if (const auto* configurable = std::get_if<CachedConfigurableSettings>(&cached.jointType)) {
        ConfigurableJoint& made = owner.AddComponent<ConfigurableJoint>();
        made.SetMotion(configurable->motion);
        made.SetAngularMotion(configurable->angularMotion);
        made.SetLinearLimit(configurable->linearLimit);
        made.SetAngularLimits(configurable->angularLimits);
        made.SetLinearLimitSpring(configurable->linearLimitSpring);
        made.SetAngularLimitSpring(configurable->angularLimitSpring);
        made.SetLinearDrive(configurable->linearDrive);
        made.SetRotationDriveMode(configurable->rotationDriveMode);
        made.SetAngularDrive(configurable->angularDrive);
        made.SetSlerpDrive(configurable->slerpDrive);
        made.SetTargetPosition(configurable->targetPosition);
        made.SetTargetVelocity(configurable->targetVelocity);
        made.SetTargetRotation(configurable->targetRotation);
        made.SetTargetAngularVelocity(configurable->targetAngularVelocity);
        joint = &made;
    } else {
        joint = &owner.AddComponent<FixedJoint>();
    }
    joint->SetAnchor(cached.anchor);
    joint->SetAxis(cached.axis);
    joint->SetSecondaryAxis(cached.secondaryAxis);
    joint->SetBreakForce(cached.breakForce);
    joint->SetBreakTorque(cached.breakTorque);
    joint->SetEnableCollision(cached.enableCollision);
    // An anchor that was automatic has no recorded value, and the new joint's own is left
    // untouched.
    if (cached.connectedAnchor) joint->SetConnectedAnchor(*cached.connectedAnchor);
    // A body that has gone since leaves the joint tied to the world.
    if (cached.connectedObject) joint->Connect(cached.connectedObject->GetComponent<PhysicsBody>().Get());
}

// Without a root body it returns before touching the records, so a second call while the item is
// already stripped keeps the settings saved by the first.
void ServPhysicsCache::CacheAndDestroy(Pickup& pickup, SceneObject& rootObject) {
    const Ref<RigidBody> root = pickup.RigidbodyRoot();
    if (!root) return;
    _cachedRootRigidbody = CacheRigidbody(*root);
    _cachedRootRigidbody->bodyObject = rootObject;
    _cachedJoints.clear();
    for (const Ref<Joint>& joint : _additionalJoints)
        if (joint) _cachedJoints.push_back(CacheJoint(*joint));
    _cachedChildRigidbodies.clear();
    for (const Ref<RigidBody>& body : _additionalRigidbodies)
        if (body) _cachedChildRigidbodies.push_back(CacheRigidbody(*body));
    // Destruction starts only now because CacheJoint reads the owner of the connected body, and
    // that body may be one of those destroyed below. The joints go first, so that none is left
    // tied to a body already taken away.
    for (const Ref<Joint>& joint : _additionalJoints)
        if (joint) joint->Destroy();
    for (const Ref<RigidBody>& body : _additionalRigidbodies)
        if (body) body->Destroy();
    root->Destroy();
    // An empty root makes a repeated CacheAndDestroy return at once and lets Restore pass its
    // first check.
    pickup.SetRigidbodyRoot(nullptr);
}

// Does nothing for a pickup that still has a body, which would otherwise be given a second one, or
// when nothing is recorded. In both cases the records stay as they are.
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
    for (const CachedJoint& joint : _cachedJoints) ApplyJointCache(joint);
    _cachedRootRigidbody.reset();
    _cachedChildRigidbodies.clear();
    _cachedJoints.clear();
}

}  // namespace fernwick
