/*
 * Builds layer masks, puts object trees on layers, switches collisions between colliders on or
 * off, and blends joint drives.
 */
#include "game/core/utilities/PhysicsUtilities.h"

#include "engine/physics/Physics.h"

namespace fernwick::Utilities {

LayerMask GetPhysicsLayerMask(int currentLayer) {
    LayerMask mask;
    for (int layer = 0; layer < Layers::Count; ++layer) {
        if (Physics::LayersCollide(currentLayer, layer)) mask = mask | LayerMask::Of(layer);
    }
    return mask;
}

void SetGameLayerRecursive(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (SceneObject* child : object.Children()) SetGameLayerRecursive(*child, layer);
}

void SetAbsoluteLayer(SceneObject& object, LayerMask layerMask) {
    // An empty mask would become layer -1 below. With layers 3 and 5 set, the children go to 5,
    // the higher one.
    if (layerMask.IsEmpty()) return;
    for (SceneObject* child : object.Children()) SetGameLayerRecursive(*child, ToSingleLayer(layerMask));
}

void IgnoreCollision(Collider& collider, std::span<const Ref<Collider>> others, bool ignore) {
    for (Collider* other : others) {
        // Passing over the collider itself lets a caller give the same list for both sides of the
        // overload below.
        if (other && other != &collider) collider.IgnoreCollision(*other, ignore);
    }
}

void IgnoreCollision(std::span<const Ref<Collider>> colliders, std::span<const Ref<Collider>> others, bool ignore) {
    for (Collider* collider : colliders) {
        if (collider) IgnoreCollision(*collider, others, ignore);
    }
}

JointDrive LerpJointDrives(const JointDrive& a, const JointDrive& b, float t) {
    // The clamp turns a blend that has become infinite into the largest finite float of the same
    // sign.
    const auto blend = [t](float from, float to) { return Clamp(Lerp(from, to, t), -MaxFloat, MaxFloat); };
    return {.spring = blend(a.spring, b.spring), .damper = blend(a.damper, b.damper), .maxForce = MaxFloat};
}

}  // namespace fernwick::Utilities
