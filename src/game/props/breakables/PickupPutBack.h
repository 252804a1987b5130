#pragma once

#include <span>

#include "game/core/Game.h"

namespace fernwick {

class ObjectActivityController;
class Pickup;

/// Puts a pickup back where it was first set up, at rest and as it was set up, under whatever still holds it. What
/// else it needs to be whole again (mended, grabbable) is its owner's to do, before it is switched on.
void PutPickupBack(SceneObject& owner, Pickup& pickup, const Pose& defaultPose, Vec3 defaultScale,
                   std::span<const Ref<ObjectActivityController>> objectActivityControllers);

}  // namespace fernwick
