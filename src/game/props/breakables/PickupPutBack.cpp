#include "game/props/breakables/PickupPutBack.h"

#include "engine/physics/RigidBody.h"
#include "game/grab/pickups/Pickup.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

void PutPickupBack(SceneObject& owner, Pickup& pickup, const Pose& defaultPose, Vec3 defaultScale,
                   std::span<const Ref<ObjectActivityController>> objectActivityControllers) {
    for (const Ref<ObjectActivityController>& controller : objectActivityControllers) controller->SetIsCatNearby(false);
    owner.SetWorldPose(defaultPose);
    owner.SetLocalScale(defaultScale);
    if (const Ref<RigidBody> body = pickup.RigidbodyRoot()) {
        body->SetMass(pickup.Mass());
        // Whole again, it lies as it was set up, under whatever still holds it.
        pickup.Arbiter().ReleaseRests();
        if (pickup.IsKinematic()) pickup.SetFrozen(true);
        // It may still have the speed it left with.
        if (!body->IsKinematic()) body->Stop();
    }
}

}  // namespace fernwick
