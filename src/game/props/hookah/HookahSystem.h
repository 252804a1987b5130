#pragma once

#include "game/core/Game.h"
#include "game/grab/hand/HandType.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class DynamicActivationZoneLogic;
class GripBase;
class Hookah;
class HookahTubePickup;
class Pickup;

/// Ties a hookah's bottle and mouthpiece together: a wisp of smoke while either is held, and either part waking
/// wakes what lies round the other, so that the hose never pulls on something asleep.
class HookahSystem final : public Component {
public:
    static void Describe(Schema<HookahSystem>& schema);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnGrabbed(GripBase&, HandType);
    void OnUngrabbed(GripBase&);
    void OnBottleActivity(bool active);
    void OnTubeActivity(bool active);
    bool IsAsleep(const Pickup& pickup) const;

    Ref<Pickup> _tubePickup;
    Ref<Pickup> _bottlePickup;
    Ref<ParticleSystem> _idleSmokeFx;

    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;

    Ref<Hookah> _hookah;
    Ref<HookahTubePickup> _hookahTubePickup;
};

}  // namespace fernwick
