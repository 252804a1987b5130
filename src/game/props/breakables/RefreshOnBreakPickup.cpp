#include "game/props/breakables/RefreshOnBreakPickup.h"

namespace fernwick {

void RefreshOnBreakPickup::Describe(Schema<RefreshOnBreakPickup>& schema) { schema.NoSettings(); }

void RefreshOnBreakPickup::Awake() {
    _pickup = GetComponent<Pickup>();
    _breakable = GetComponent<Breakable>();
    _objectActivityControllers = GetComponentsInChildren<ObjectActivityController>();
    _defaultPose = Owner().WorldPose();
    _defaultScale = Owner().LocalScale();
}

void RefreshOnBreakPickup::Start() {
    _breakable->OnBreak.Add(this, [this] { OnRegisterToRefresh(*this); });
}

void RefreshOnBreakPickup::Refresh() {
    for (ObjectActivityController* controller : _objectActivityControllers) controller->SetIsCatNearby(false);
    Owner().SetWorldPose(_defaultPose);
    Owner().SetLocalScale(_defaultScale);
    if (const Ref<RigidBody> body = _pickup->RigidbodyRoot()) {
        body->SetMass(_pickup->Mass());
        // Whole again, it lies as it was set up, under whatever still holds it.
        _pickup->Arbiter().ReleaseRests();
        if (_pickup->IsKinematic()) _pickup->SetFrozen(true);
        // It still has the speed that broke it.
        if (!body->IsKinematic()) body->Stop();
    }
    _breakable->Repair();
    Owner().SetActive(true);
}

}  // namespace fernwick
