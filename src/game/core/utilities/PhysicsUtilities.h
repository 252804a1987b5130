#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/JointDrive.h"
#include "game/core/Game.h"

namespace fernwick::Utilities {

/// The highest layer in the mask; -1 for an empty one.
constexpr int ToSingleLayer(LayerMask mask) { return static_cast<int>(std::bit_width(mask.bits)) - 1; }
constexpr int LayerMaskToSingleLayer(LayerMask mask) { return ToSingleLayer(mask); }
constexpr bool Contains(LayerMask mask, int layer) { return mask.Contains(WrapIndex(layer, Layers::Count)); }
/// The layers that an object on this one collides with.
LayerMask GetPhysicsLayerMask(int currentLayer);

void SetGameLayerRecursive(SceneObject& object, int layer);
/// Puts everything below the object, but not the object itself, on the mask's layer.
void SetAbsoluteLayer(SceneObject& object, LayerMask layerMask);

/// Colliders that have been destroyed are passed over.
void IgnoreCollision(Collider& collider, std::span<const Ref<Collider>> others, bool ignore = true);
void IgnoreCollision(std::span<const Ref<Collider>> colliders, std::span<const Ref<Collider>> others,
                     bool ignore = true);

/// Blends spring and damper. The result's force has no limit.
JointDrive LerpJointDrives(const JointDrive& a, const JointDrive& b, float t);

}  // namespace fernwick::Utilities
