#include "game/props/breakables/RefreshOnDisablePickup.h"

#include "engine/physics/RigidBody.h"
#include "game/grab/pickups/Pickup.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

void RefreshOnDisablePickup::Describe(Schema<RefreshOnDisablePickup>& schema) { schema.NoSettings(); }

void RefreshOnDisablePickup::Awake() {
    _pickup = GetComponent<Pickup>();
    if (!_pickup) throw std::invalid_argument(Owner().Path() + " is put back as a pickup, but has none");
    _vacuumableObject = GetComponent<VacuumableObject>();
    _objectActivityControllers = GetComponentsInChildren<ObjectActivityController>();
    _defaultPose = Owner().WorldPose();
    _defaultScale = Owner().LocalScale();
}

void RefreshOnDisablePickup::OnDisable() { OnRegisterToRefresh(*this); }

void RefreshOnDisablePickup::Refresh() {
    for (ObjectActivityController* controller : _objectActivityControllers) controller->SetIsCatNearby(false);
    Owner().SetWorldPose(_defaultPose);
    Owner().SetLocalScale(_defaultScale);
    if (const Ref<RigidBody> body = _pickup->RigidbodyRoot()) {
        body->SetMass(_pickup->Mass());
        // Whole again, it lies as it was set up, under whatever still holds it.
        _pickup->Arbiter().ReleaseRests();
        if (_pickup->IsKinematic()) _pickup->SetFrozen(true);
        if (!body->IsKinematic()) body->Stop();
    }
    _pickup->SetIsGrabbable(true);
    if (_vacuumableObject) _vacuumableObject->ResetState();
    Owner().SetActive(true);
}

}  // namespace fernwick
