#pragma once

#include "game/core/Game.h"
#include "game/grab/pickups/IGravityPistolAffectable.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class RigidBody;
}

namespace fernwick {

class Hookah;

/// The mouthpiece's side of a hookah's two parts: tells when it wakes and sleeps, so that the other part can be woken.
class HookahTubePickup final : public Component, public IActivationHandler, public IGravityPistolAffectable {
public:
    static void Describe(Schema<HookahTubePickup>& schema);

    Event<bool> OnActivityChanged;

    Ref<RigidBody> Rigidbody() const { return _rigidbody; }

    void OnActivateObject() override { OnActivityChanged(true); }
    void OnDeactivateObject() override { OnActivityChanged(false); }
    void GravityPistolAffect(Pickup& pickup) override;
    void GravityPistolAffectStop(Pickup&) override { _isGravityPistolAffect = false; }

private:
    void Awake() override;
    void Start() override { OnActivateObject(); }

    Ref<Hookah> _hookah;  ///< None for a vape.

    Ref<RigidBody> _rigidbody;
    bool _isGravityPistolAffect = false;
    Vec3 _hookahPosOnGravityStart;
};

}  // namespace fernwick
