/*
 * Takes blows off the player's health and plays the knock-down when none is left. Hit works in
 * shares of full health and either writes the rest back or refills it and starts KnockDown; Die
 * goes to the knock-down directly. KnockDown fades to black, calls ResetWorld while nothing can be
 * seen, turns the spawn point towards the attacker and fades back in.
 */
#include "game/guests/damage/PlayerDamageController.h"

#include "engine/render/pipeline/Camera.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/registry/ActorPooling.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/sockets/Socketable.h"
#include "game/grab/view/BlackScreen.h"
#include "game/grab/view/CameraShaker.h"
#include "game/grab/view/Vignette.h"
#include "game/guests/activities/ActorKorral.h"
#include "game/guests/zones/Zones.h"
#include "game/pooling/particles/ParticlesPooling.h"
#include "game/pooling/particles/ParticlesPoolingItem.h"

namespace fernwick {

// Health and the black screen are required because they are used without a check; the camera
// shaker may be left out.
void PlayerDamageController::Describe(Schema<PlayerDamageController>& schema) {
    schema.Field("duration", &PlayerDamageController::_duration)
        .Field("stunParticles", &PlayerDamageController::_stunParticles)
        .Field("stunSound", &PlayerDamageController::_stunSound)
        .Field("hitSound", &PlayerDamageController::_hitSound)
        .Field("particleOffset", &PlayerDamageController::_particleOffset)
        .Field("actorTypesToReset", &PlayerDamageController::_actorTypesToReset)
        .Required("health", &PlayerDamageController::_health)
        .Required("blackScreen", &PlayerDamageController::_blackScreen)
        .Field("cameraShaker", &PlayerDamageController::_cameraShaker);
}

// Without the actor pool no guests are reset, and without the zones they are chosen by type alone.
void PlayerDamageController::Inject(Container& services) {
    services.Fill(_vignette, _particlesPooling, _pickupPooling, _audioService);
    _actorPooling = services.TryResolve<ActorPooling>();
    _zones = services.TryResolve<Zones>();
}

// Made up front, so that KnockDown can turn it without a check.
void PlayerDamageController::Awake() { _spawnPoint = &SceneObject::Create("PlayerSpawnPoint"); }

// The player's camera may come into the scene after this, so it is looked for when it is first needed.
Ref<SceneObject> PlayerDamageController::Head() {
    if (!_head) {
        if (const Ref<Camera> camera = Camera::Main()) _head = &camera->Owner();
    }
    return _head;
}

// A share of the maximum: 30 of 120 gives 0.25.
float PlayerDamageController::Health() const { return _health->CurrentHealth() / _health->MaxHealth(); }

void PlayerDamageController::SetHealth(float health) const {
    // The player's one health, written as it is so that the death of a fight does not follow a knock-down.
    _health->ResetHealth();
    // For a share of 0.25 and a maximum of 120, 90 is lost and 30 is written. A share of 1 or more
    // loses nothing, and the reset above is enough.
    const float lost = (1 - Clamp01(health)) * _health->MaxHealth();
    if (lost > 0) _health->SetCurrentHealth(_health->MaxHealth() - lost);
}

void PlayerDamageController::ResetHealth() { _health->ResetHealth(); }

// From a health of 0.75, a blow of 0.5 leaves 0.25, which is written back. A second one would
// bring it to -0.25, so the player goes down instead and the health is refilled at once, before
// the screen turns black.
void PlayerDamageController::Hit(ActorBase& attackedActor, float damage) {
    const float health = Health() - damage;
    _vignette->SetVisibility(1);
    if (_cameraShaker) _cameraShaker->Shake();
    // Head() has to be called before _head is used, as it is what fills it.
    if (_hitSound && Head()) _audioService->PlaySound(_hitSound, _head);
    if (health > 0) {
        SetHealth(health);
        return;
    }
    ResetHealth();
    StartRoutine(KnockDown(&attackedActor));
}

void PlayerDamageController::Die(ActorBase& attackedActor) {
    ResetHealth();
    StartRoutine(KnockDown(&attackedActor));
}

// The attacker comes as a Ref by value because the routine outlives the call that started it, and
// it is checked again after the waits.
Routine PlayerDamageController::KnockDown(Ref<ActorBase> attackedActor) {
    // With a duration of 3, the fade out, the black wait and the fade in take 1 second each.
    const float third = _duration / 3;
    Ref<ParticlesPoolingItem> stars;
    if (Head()) {
        if (_stunParticles) {
            const Pose pose{_head->TransformPoint(_particleOffset), _head->Rotation()};
            stars = _particlesPooling->TryPlay(_stunParticles, pose, _head.Get());
        }
        if (_stunSound) _audioService->PlaySound(_stunSound, _head);
    }
    co_await StartRoutine(_blackScreen->Fading(1, third));
    // Waits for the fade to finish, so that the player does not see items vanish or guests change
    // what they do.
    ResetWorld(attackedActor);
    co_await Seconds(third);
    if (attackedActor && _head) {
        const Ref<Actor> actor = attackedActor->GetComponentInParent<Actor>();
        const Ref<AnimatorModule> animator = actor ? actor->TryGetModule<AnimatorModule>() : nullptr;
        // Measured after the reset and the wait, from where the attacker is by then. The
        // animator's root is preferred, and the attacker's own object stands in when there is no
        // animator.
        const Vec3 toActor =
            Flat((animator ? animator->Root().Position() : attackedActor->Owner().Position()) - _head->Position());
        // With the attacker right above or below the head there is no flat direction, so the spawn
        // point keeps its old rotation.
        if (LengthSquared(toActor) > 1e-10f) _spawnPoint->SetRotation(LookRotation(Normalized(toActor)));
    }
    co_await StartRoutine(_blackScreen->Fading(0, third));
    // The stars circle until they are stopped, and the player is awake again.
    if (stars) stars->Stop();
}

// Puts away the loose pickups after any knock-down, but resets guests only if the attacker's own
// object has an ActorKorral.
void PlayerDamageController::ResetWorld(const Ref<ActorBase>& attackedActor) {
    // From the last to the first, since each one put away leaves its list.
    const std::vector<Ref<PickupPoolingItem>> items = _pickupPooling->GetAllItems();
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (!*item) continue;
        const Ref<Socketable> socketable = (*item)->GetSocketable();
        // An active item attached to a socket stays where it is; everything else in the pool is
        // switched off.
        if ((*item)->Owner().IsActive() && socketable && socketable->IsAttached()) continue;
        (*item)->Owner().SetActive(false);
    }
    if (!attackedActor || !attackedActor->Owner().GetComponent<ActorKorral>() || !_actorPooling) return;
    _actorPooling->ForEachBusyActor([&](ActorPoolingItem& item) {
        const Ref<ActorBase> base = item.ActorBase();
        if (!base || !item.Owner().IsActive()) return;
        const Ref<Actor> owner = base->GetComponentInParent<Actor>();
        const Ref<StateMachineModule> machine = owner ? owner->TryGetModule<StateMachineModule>() : nullptr;
        if (!machine) return;
        const Ref<AnimatorModule> animator = owner->TryGetModule<AnimatorModule>();
        const bool ofAKind = _actorTypesToReset.Contains(owner->ActorType());
        // Being in an animal zone is enough whatever the guest's type, but it can be tested only
        // with both the zones and an animator.
        const bool withTheAnimals = _zones && animator && _zones->CheckZone(animator->Root().Position(), AnimalZones);
        if (ofAKind || withTheAnimals) machine->ChangeState(ActorStates::ActorPostFight);
    });
}

}  // namespace fernwick
