/*
 * Listens to the grab and activity events of two pickups and answers them with the smoke effect or
 * by waking the surroundings of the other part. Awake looks up the two components that OnEnable
 * subscribes to, so it has to run first. Either component may be absent; its waking then goes
 * unheard, while grabs still work. The zone service is optional as well, and without it the
 * activity handlers do nothing.
 */
#include "game/props/hookah/HookahSystem.h"

#include "engine/particles/ParticleSystem.h"
#include "game/grab/pickups/Pickup.h"
#include "game/props/hookah/Hookah.h"
#include "game/props/hookah/HookahTubePickup.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {
namespace {
constexpr float WakeDelay = 1;     ///< Seconds that the other part's surroundings stay awake.
constexpr float WakeScale = 0.3f;  ///< Of the waking zone.
}  // namespace

void HookahSystem::Describe(Schema<HookahSystem>& schema) {
    schema.Required("tubePickup", &HookahSystem::_tubePickup)
        .Required("bottlePickup", &HookahSystem::_bottlePickup)
        .Field("idleSmokeFx", &HookahSystem::_idleSmokeFx);
}

void HookahSystem::Inject(Container& services) {
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
}

void HookahSystem::Awake() {
    _hookah = _bottlePickup->GetComponent<Hookah>();
    _hookahTubePickup = _tubePickup->GetComponent<HookahTubePickup>();
}

void HookahSystem::OnEnable() {
    // Both parts share the same two handlers, which are not told the part, so OnUngrabbed has to
    // ask both.
    for (const Ref<Pickup>& part : {_tubePickup, _bottlePickup}) {
        ListenWhileEnabled(part, &Pickup::OnGrabbed, &HookahSystem::OnGrabbed);
        ListenWhileEnabled(part, &Pickup::OnUngrabbed, &HookahSystem::OnUngrabbed);
    }
    if (_hookah) ListenWhileEnabled(_hookah, &Hookah::OnActivityChanged, &HookahSystem::OnBottleActivity);
    if (_hookahTubePickup)
        ListenWhileEnabled(_hookahTubePickup, &HookahTubePickup::OnActivityChanged, &HookahSystem::OnTubeActivity);
}

void HookahSystem::OnGrabbed(GripBase&, HandType) {
    if (_idleSmokeFx && !_idleSmokeFx->IsEmitting()) _idleSmokeFx->Play();
}

void HookahSystem::OnUngrabbed(GripBase&) {
    // Letting go of one part while the other is still held keeps the smoke; only the last release
    // stops it.
    if (_tubePickup->CheckIsGrabbed() || _bottlePickup->CheckIsGrabbed()) return;
    if (_idleSmokeFx && _idleSmokeFx->IsEmitting()) _idleSmokeFx->Stop();
}

bool HookahSystem::IsAsleep(const Pickup& pickup) const {
    const Ref<ObjectActivityController> controller = pickup.GetObjectActivityController();
    // A pickup without a controller counts as awake, so no zone is opened for it.
    return controller && !controller->IsActive();
}

void HookahSystem::OnBottleActivity(bool active) {
    // The sleep test also keeps the two handlers from calling each other in turn: a tube woken
    // from here opens no zone round a bottle whose controller is already active.
    if (active && _dynamicActivationZoneLogic && IsAsleep(*_tubePickup))
        _dynamicActivationZoneLogic->ActivateZoneIn(_tubePickup->Owner().Position(), WakeDelay, WakeScale);
}

void HookahSystem::OnTubeActivity(bool active) {
    if (active && _dynamicActivationZoneLogic && IsAsleep(*_bottlePickup))
        _dynamicActivationZoneLogic->ActivateZoneIn(_bottlePickup->Owner().Position(), WakeDelay, WakeScale);
}

}  // namespace fernwick
