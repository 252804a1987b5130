/*
 * Fires a pack's rockets one after another, then brings them all back and grows them in their
 * tubes. A press shoots at once and sets _active, on which the update step keeps trying; the
 * cooldown and reloading flags hold back shots that come too soon. _shootIndex points at the next
 * rocket, and Reload returns it to 0.
 */
#include "game/weapons/fireworks/FireworksPack.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/helpers/PickupTriggerHandImpulse.h"
#include "game/weapons/fireworks/Firework.h"

namespace fernwick {

void FireworksPack::Describe(Schema<FireworksPack>& schema) {
    schema.Field("shootCooldown", &FireworksPack::_shootCooldown)
        .Field("reloadingDuration", &FireworksPack::_reloadingDuration)
        .Field("scaleUpDuration", &FireworksPack::_scaleUpDuration)
        .Field("firePoint", &FireworksPack::_firePoint);
}

void FireworksPack::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void FireworksPack::Awake() {
    _fireworks = GetComponentsInChildren<Firework>(Inactive::Include);
    _pickupTriggerHandImpulse = GetComponent<PickupTriggerHandImpulse>();
    // One slot for each rocket, under the same index, so Reload can stop a rocket's earlier
    // growth.
    _scaleTweeners.resize(_fireworks.size());
    if (_fireworks.empty()) Log::Error("{}: a fireworks pack without rockets fires nothing", Owner().Path());
}

// Waits for Start because the rockets find their bodies, and their colliders if none are listed,
// in their own Awake.
void FireworksPack::Start() {
    // Until it is sent off a rocket rides in its tube, touching nothing. A hand that lets the launcher go switches on
    // every collider under it, and a rocket leaves through the launcher's own: the two never meet.
    std::vector<Ref<Collider>> own = GetComponentsInChildren<Collider>(Inactive::Include);
    // The search under the launcher also finds the rockets' colliders. They are taken out so that
    // the list holds just the launcher's own.
    for (const Ref<Firework>& firework : _fireworks) {
        for (const Ref<Collider>& collider : firework->Colliders()) std::erase(own, collider);
    }
    for (const Ref<Firework>& firework : _fireworks) {
        firework->Rigidbody().SetKinematic(true);
        for (const Ref<Collider>& collider : firework->Colliders()) {
            collider->SetEnabled(false);
            for (const Ref<Collider>& mine : own) collider->IgnoreCollision(*mine, true);
        }
    }
    OnActivateObject();
}

void FireworksPack::OnDestroy() {
    for (const Tween& tween : _scaleTweeners) tween.Kill();
}

void FireworksPack::OnActivateObject() {
    if (std::exchange(_areUpdatesRegistered, true)) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &FireworksPack::UpdateStep},
                                             _updateHandle, false);
}

void FireworksPack::OnDeactivateObject() {
    if (!std::exchange(_areUpdatesRegistered, false) || !_persistentUpdateService) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void FireworksPack::OnPressed() {
    _active = true;
    ShootFirework();
}

void FireworksPack::UpdateStep(float) {
    if (_active) ShootFirework();
}

void FireworksPack::ShootFirework() {
    if (_isReloading || _isCooldown || _fireworks.empty()) return;
    if (_pickupTriggerHandImpulse && _firePoint)
        _pickupTriggerHandImpulse->HandImpulse(-_firePoint->Up(), _firePoint->Position());
    Firework& firework = *_fireworks[_shootIndex];
    // The body must be free before OnTriggered, as an impulse does not move a kinematic one.
    firework.Rigidbody().SetKinematic(false);
    for (const Ref<Collider>& collider : firework.Colliders()) collider->SetEnabled(true);
    firework.OnTriggered();
    ++_shootIndex;
    StartRoutine(Cooldown());
    // With three rockets, the third shot takes the index to 3, past the last one, and starts the
    // reload.
    if (_shootIndex >= static_cast<int>(_fireworks.size())) StartRoutine(Reloading());
}

Routine FireworksPack::Cooldown() {
    _isCooldown = true;
    co_await Seconds(_shootCooldown);
    _isCooldown = false;
}

Routine FireworksPack::Reloading() {
    _isReloading = true;
    co_await Seconds(_reloadingDuration);
    Reload();
    co_await Seconds(_scaleUpDuration);
    // Firing stays barred while the rockets grow: with 2 s of reloading and 0.5 s of growth, for
    // 2.5 s in all.
    _isReloading = false;
}

void FireworksPack::Reload() {
    for (size_t i = 0; i < _fireworks.size(); ++i) {
        Firework& firework = *_fireworks[i];
        RigidBody& body = firework.Rigidbody();
        // Speed left over from the last flight would otherwise add to the next launch.
        body.SetVelocity({});
        body.SetAngularVelocity({});
        body.SetKinematic(true);
        for (const Ref<Collider>& collider : firework.Colliders()) collider->SetEnabled(false);
        // Repair switches the rocket on again, so its colliders are already off by then. It also
        // calls off the burst of a rocket still flying when the reload comes.
        firework.Repair();
        // Shrunk to nothing first, so the tween shows it growing to full size.
        firework.Owner().SetLocalScale(Vec3(0));
        _scaleTweeners[i].Kill();
        _scaleTweeners[i] = Tweens::Scale(firework.Owner(), 1.0f, _scaleUpDuration);
    }
    _shootIndex = 0;
}

}  // namespace fernwick
