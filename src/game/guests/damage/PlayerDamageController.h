#pragma once

#include "game/actors/framework/ActorType.h"
#include "game/core/Game.h"
#include "game/core/enums/ScriptableEnum.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/sound/Sound.h"

namespace fernwick {

class ActorBase;
class ActorPooling;
class BlackScreen;
class CameraShaker;
class HealthContainer;
class IAudioService;
class ParticlesPooling;
class PickupPooling;
class Vignette;
class Zones;

/// Knocks the player down: a guest's blows darken the view, shake it and thud, and at no health left the player
/// sees stars, the screen goes black, the loose pooled items and the guests that were after the player are put back,
/// and the screen comes back. Its health is the player's own, counted from 1 for full.
class PlayerDamageController final : public Component {
public:
    static void Describe(Schema<PlayerDamageController>& schema);

    /// 1 is full, 0 is down.
    float Health() const;
    /// The player's health itself.
    Ref<fernwick::HealthContainer> HealthComponent() const { return _health; }
    void ResetHealth();
    /// A blow by a guest, of a share of the whole health.
    void Hit(ActorBase& attackedActor, float damage);
    /// Knocks the player down at once.
    void Die(ActorBase& attackedActor);

    /// Faces the guest that last knocked the player down; nothing moves the player onto it.
    Ref<SceneObject> SpawnPoint() const { return _spawnPoint; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    Routine KnockDown(Ref<ActorBase> attackedActor);
    void ResetWorld(const Ref<ActorBase>& attackedActor);
    void SetHealth(float health) const;
    Ref<SceneObject> Head();

    float _duration = 1;  ///< Seconds of the whole knock-down, a third each to go black, to wait and to come back.
    ParticlesTypes _stunParticles;
    Asset<Sound> _stunSound;
    Asset<Sound> _hitSound;
    Vec3 _particleOffset{0, 0, 0};           ///< Metres from the eyes where the stars circle.
    TypeMask<ActorType> _actorTypesToReset;  ///< Guests of these kinds stop what they did when the player goes down.
    Ref<HealthContainer> _health;            ///< The player's.
    Ref<BlackScreen> _blackScreen;
    Ref<CameraShaker> _cameraShaker;

    Ref<Vignette> _vignette;
    Ref<ParticlesPooling> _particlesPooling;
    Ref<PickupPooling> _pickupPooling;
    Ref<IAudioService> _audioService;
    Ref<ActorPooling> _actorPooling;
    Ref<Zones> _zones;

    Ref<SceneObject> _head;
    Ref<SceneObject> _spawnPoint;
};

}  // namespace fernwick
