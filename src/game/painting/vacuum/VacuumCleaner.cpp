/*
 * Pulls pickups to the nozzle in fixed physics steps and has the vacuumable ones swallowed. Each
 * step empties `_vacuumList`, refills it from a sweep along the camera's view while the motor is
 * on, swallows from it, and then corrects the masses. `_staticVacuumList` outlives the step, so
 * that comparing the two lists shows which pickups have just been let go. `_penetraitList` keeps
 * swallowed pickups out of the sweep until their `OnReset` arrives.
 */
#include "game/painting/vacuum/VacuumCleaner.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/core/utilities/HierarchyUtilities.h"
#include "game/grab/helpers/PickupTriggerHandImpulse.h"
#include "game/grab/pickups/Pickup.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "game/player/camera/PlayerCamera.h"

namespace fernwick {

namespace {
/// What a thing weighs while it is being pulled, in kilograms.
constexpr float PulledMass = 0.1f;
}  // namespace

void VacuumCleaner::Describe(Schema<VacuumCleaner>& schema) {
    schema.Required("suckPoint", &VacuumCleaner::_suckPoint)
        .Field("suckSound", &VacuumCleaner::_suckSound)
        .Field("detectRadius", &VacuumCleaner::_detectRadius)
        .Field("detectDistance", &VacuumCleaner::_detectDistance)
        .Required("hitLayer", &VacuumCleaner::_hitLayer)
        .Required("hitForce", &VacuumCleaner::_hitForce)
        .Field("distanceToPenetrait", &VacuumCleaner::_distanceToPenetrait)
        .Field("penetraitDuration", &VacuumCleaner::_penetraitDuration)
        .Field("penetraitCurve", &VacuumCleaner::_penetraitCurve);
}

void VacuumCleaner::Inject(Container& services) {
    services.Fill(_audioManager, _persistentUpdateService, _playerCamera);
}

void VacuumCleaner::Awake() {
    _pickup = GetComponent<Pickup>();
    _pickupTriggerHandImpulse = GetComponent<PickupTriggerHandImpulse>();
}

void VacuumCleaner::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &VacuumCleaner::FixedUpdateStep},
                                             _fixedUpdateHandle, true);
}

void VacuumCleaner::OnDisable() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _fixedUpdateHandle);
    // Put away in mid-pull, it would never take another step to give the things their weight back.
    for (const Ref<Pickup>& pickup : _staticVacuumList) {
        // A pickup may have been destroyed since it was listed. `_penetraitList` is left as it is,
        // because its entries still wait for their `OnReset`.
        if (pickup) RestoreMass(*pickup);
    }
    _staticVacuumList.clear();
    _vacuumList.clear();
}

void VacuumCleaner::FixedUpdateStep(float) {
    // Cleared with the motor off as well: `UpdateMasses` then finds nothing pulled, and gives all
    // the weights back in the first step after `StopVacuum`.
    _vacuumList.clear();
    if (_active) Attract();
    Swallow();
    UpdateMasses();
}

void VacuumCleaner::Attract() {
    const SceneObject& eye = _playerCamera->Owner();
    // The sweep starts at the camera, not at the nozzle, and `_hits` has room for `MaxHits`
    // results.
    const int count =
        Physics::SphereCastAll({eye.Position(), eye.Forward()}, _detectRadius, _hits, _detectDistance, _hitLayer);
    for (int i = 0; i < count; ++i) {
        const RaycastHit& hit = _hits[i];
        if (!hit.collider) continue;
        const Ref<Pickup> pickup = Utilities::TryGetComponentInParent<Pickup>(hit.collider->Owner());
        // Leaves out the vacuum's own pickup, and whatever is already being moved by its
        // swallowing.
        if (!pickup || pickup == _pickup || IsSwallowing(*pickup)) continue;
        Pull(*pickup);
    }
    // Goes out in every step with the motor on, even if the sweep found nothing. The component is
    // optional.
    if (_pickupTriggerHandImpulse)
        _pickupTriggerHandImpulse->HandImpulse(_suckPoint->Forward(), _suckPoint->Position());
}

void VacuumCleaner::Pull(Pickup& pickup) {
    // A pickup with several colliders can turn up more than once in a sweep, but is listed once.
    if (std::ranges::count(_vacuumList, Ref(pickup)) == 0) {
        _vacuumList.push_back(pickup);
        if (pickup.RigidbodyRoot() && std::ranges::count(_staticVacuumList, Ref(pickup)) == 0)
            _staticVacuumList.push_back(pickup);
    }
    // Replaces the velocity instead of adding to it, so earlier motion is lost and the mass has no
    // say in the speed.
    if (const Ref<RigidBody> body = pickup.RigidbodyRoot())
        body->SetVelocity(Direction(pickup.Owner().Position(), _suckPoint->Position()) * _hitForce);
}

void VacuumCleaner::Swallow() {
    // Walks a copy, since the calls below run code of other classes, and `OnDisable` would clear
    // `_vacuumList` in the middle of the loop.
    for (const Ref<Pickup>& pickup : std::vector(_vacuumList)) {
        if (!pickup) continue;
        const Ref<VacuumableObject> vacuumable = pickup->GetComponent<VacuumableObject>();
        // Such a pickup stays in the list, and so is still pulled and kept light.
        if (!vacuumable || !vacuumable->IsVacuumable()) continue;
        vacuumable->UpdateSuckProgress();
        // With the default of 0.03, a thing 0.05 from the nozzle waits and one at 0.02 goes in.
        if (Distance(pickup->Owner().Position(), _suckPoint->Position()) >= _distanceToPenetrait) continue;
        // Listed and subscribed before `SuckIn`, so a reset finds both in place. The next sweep
        // skips the pickup, and `UpdateMasses` then restores its weight.
        _penetraitList.push_back(*pickup);
        vacuumable->OnReset.Add(this, &VacuumCleaner::OnResetVacuumable);
        vacuumable->SuckIn(*_suckPoint, _penetraitDuration, _penetraitCurve);
        if (_suckSound) _audioManager->PlaySound(_suckSound, Owner());
    }
}

void VacuumCleaner::UpdateMasses() {
    // Runs backwards so that erasing is simple: `erase` returns the place after the removed entry,
    // and the next `--it` steps to the one before it. Erasing index 1 of three returns the new
    // index 1, and the walk goes on at 0.
    for (auto it = _staticVacuumList.end(); it != _staticVacuumList.begin();) {
        --it;
        const Ref<Pickup> pickup = *it;
        if (!pickup) {
            it = _staticVacuumList.erase(it);
        } else if (std::ranges::count(_vacuumList, pickup) > 0) {
            if (const Ref<RigidBody> body = pickup->RigidbodyRoot()) body->SetMass(PulledMass);
        } else {
            RestoreMass(*pickup);
            it = _staticVacuumList.erase(it);
        }
    }
}

void VacuumCleaner::RestoreMass(Pickup& pickup) {
    if (const Ref<RigidBody> body = pickup.RigidbodyRoot()) body->SetMass(pickup.Mass());
}

bool VacuumCleaner::IsSwallowing(const Pickup& pickup) const {
    return std::ranges::count(_penetraitList, Ref(pickup)) > 0;
}

void VacuumCleaner::OnResetVacuumable(VacuumableObject& vacuumable) {
    const Ref<Pickup> pickup = vacuumable.GetPickup();
    // Nothing erased means that this vacuum did not hold it. Unsubscribing matters because
    // `Swallow` subscribes anew each time.
    if (!pickup || std::erase(_penetraitList, pickup) == 0) return;
    vacuumable.OnReset.Remove(this, &VacuumCleaner::OnResetVacuumable);
}

}  // namespace fernwick
