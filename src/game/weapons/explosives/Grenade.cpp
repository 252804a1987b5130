/*
 * Arms the grenade, burns its fuse and hands the blast to Explosive. It is armed either by
 * UpdateStep, which watches the right hand pull the pin grip away, or by ArmPin; neither starts
 * the fuse, which waits for OnUngrab on the main grip. When the fuse ends, Blow calls back into
 * the ChangeExplodeState override, and the repair calls it again later. The flags _isActivated and
 * _isUngrabbed let each stage happen once per life, and that override resets them for the next.
 */
#include "game/weapons/explosives/Grenade.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

namespace {
constexpr float DropHeight = 50;  ///< Metres below the club where a grenade is put back.
}

void Grenade::Describe(Schema<Grenade>& schema) {
    schema.Extends<Explosive>()
        .Required("mainGrip", &Grenade::_mainGrip)
        .Field("pinGrip", &Grenade::_pinGrip)
        .Field("pin", &Grenade::_pin)
        .Field("pinTriggerDistance", &Grenade::_pinTriggerDistance)
        .Field("pinTriggerSound", &Grenade::_pinTriggerSound)
        .Field("explosionSound", &Grenade::_explosionSound)
        .Field("explosionTimer", &Grenade::_explosionTimer)
        .Field("explosionForce", &Grenade::_explosionForce)
        .Field("explosionRadius", &Grenade::_explosionRadius)
        .Field("fearReactRange", &Grenade::_fearReactRange)
        .Field("explosionForceActor", &Grenade::_explosionForceActor)
        .Field("explosionLayermask", &Grenade::_explosionLayermask)
        .Field("actorsMask", &Grenade::_actorsMask);
}

void Grenade::Inject(Container& services) {
    Explosive::Inject(services);
    services.Fill(_persistentUpdateService);
}

void Grenade::Start() {
    Explosive::Start();
    const Pickup* pickup = GetPickup();
    // BackPose puts the grenade under the floor and counts on the pickup's respawn to bring it
    // home. This only logs; the grenade still works until its blast.
    if (pickup && !pickup->IsAutoRespawnable() && !pickup->SpawnPoint())
        Log::Error("{}: a grenade without a spawn point never comes back after its blast", Owner().Path());
    OnActivateObject();
}

void Grenade::OnEnable() {
    _isActivated = false;
    _isUngrabbed = false;
    SetPinShown(false, true);
    ListenWhileEnabled(_mainGrip, &GripBase::OnGrab, &Grenade::OnMainGrab);
    ListenWhileEnabled(_mainGrip, &GripBase::OnUngrab, &Grenade::OnUngrab);
    // The pin grip is optional: without one UpdateStep always returns early, and ArmPin is the
    // only way to arm the grenade.
    if (_pinGrip) ListenWhileEnabled(_pinGrip, &GripBase::OnGrab, &Grenade::OnGrabPin);
}

void Grenade::OnDisable() { OnDeactivateObject(); }

void Grenade::OnActivateObject() {
    // Start calls this as well as the activation handler's callers, so a repeated call must not
    // register a second update.
    if (_areUpdatesRegistered) return;
    _areUpdatesRegistered = true;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Grenade::UpdateStep}, _updateHandle,
                                             false);
}

void Grenade::OnDeactivateObject() {
    // The exchange clears the flag and yields its old value, so a second call finds false and
    // removes nothing.
    if (!std::exchange(_areUpdatesRegistered, false) || !_persistentUpdateService) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void Grenade::SetPinShown(bool pinGrip, bool pin) const {
    if (_pinGrip) _pinGrip->Owner().SetActive(pinGrip);
    if (_pin) _pin->SetActive(pin);
}

void Grenade::OnMainGrab(HandType) {
    // The pin can be taken only once the grenade itself is held, and no more after it is armed.
    if (_pinGrip && !_isActivated) _pinGrip->Owner().SetActive(true);
}

void Grenade::OnGrabPin(HandType) {
    // Kept in the grenade's own space, so that moving both hands together does not count as a
    // pull.
    if (const Ref<SceneObject> hand = Hands() ? Hands()->HandGoalRight() : nullptr)
        _secondaryHandInitPosition = Owner().InverseTransformPoint(hand->Position());
}

void Grenade::UpdateStep(float) {
    if (_isActivated || !_pinGrip || !_mainGrip->IsGrabbed() || !_pinGrip->IsGrabbed()) return;
    const Ref<SceneObject> hand = Hands() ? Hands()->HandGoalRight() : nullptr;
    if (!hand) return;
    // With the default of 0.3, a hand that took the pin at (0.1, 0, 0) and is now at (0.1, 0.4, 0)
    // has gone 0.4 and pulls it; exactly 0.3 is not enough.
    if (Distance(Owner().InverseTransformPoint(hand->Position()), _secondaryHandInitPosition) > _pinTriggerDistance)
        TriggerPin();
}

void Grenade::TriggerPin() {
    _isActivated = true;
    if (Hands()) Hands()->Drop(HandType::Right);
    SetPinShown(false, false);
    Audio().PlaySound(_pinTriggerSound, Owner().Position());
}

void Grenade::ArmPin() {
    // Also true while the grenade is gone, so a tap then does nothing.
    if (_isActivated) return;
    _isActivated = true;
    SetPinShown(false, false);
    Audio().PlaySound(_pinTriggerSound, Owner().Position());
    // It stays ungrabbable until ChangeExplodeState(false) allows grabbing again after the repair.
    if (GetPickup()) GetPickup()->SetIsGrabbable(false);
}

void Grenade::OnUngrab(bool) {
    // Letting go unarmed starts nothing. Once the fuse burns, catching the grenade and letting go
    // again neither restarts it nor adds a second one.
    if (!_isActivated || _isUngrabbed) return;
    _isUngrabbed = true;
    // A fuse burns on whatever the game's clock does.
    _fuse = Tweens::DelayedCall(this, _explosionTimer, [this] { Explosion(); }).SetRealTime();
}

void Grenade::Explosion() {
    Blow(_explosionSound, _fearReactRange,
         {.radius = _explosionRadius,
          .actorsForce = _explosionForceActor,
          .bodiesForce = _explosionForce,
          .actorsMask = _actorsMask,
          .bodiesMask = _explosionLayermask,
          .push = ExplosionBlast::Push::Explosion});
}

// Back, it drops from below the floor, where the pickups' safety net puts it back at its place.
Pose Grenade::BackPose() const { return {Vec3(0, -DropHeight, 0), StartPose().rotation}; }

void Grenade::ChangeExplodeState(bool state) {
    _isExploded = state;
    // While it is gone both flags stay up, which makes ArmPin, UpdateStep and OnUngrab do nothing;
    // on return both drop, and it can be armed anew.
    _isActivated = _isUngrabbed = state;
    Explosive::ChangeExplodeState(state);
    // Comes after the base class, which switches hideObjects, so that this has the last word on
    // the pin and its grip.
    SetPinShown(false, !state);
}

}  // namespace fernwick
