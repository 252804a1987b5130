#pragma once

#include "engine/base/Curve.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Query.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/player/damage/IGun.h"
#include "game/player/damage/IShootable.h"

namespace fernwick {

class DynamicActivationZoneLogic;
class IActorEvents;
class IAudioService;
class IGunAffectable;
class ObjectPooler;
class ParticlesPool;
class PlayerCamera;

/// A gun that sweeps a ball of shot down its reach: one shot can hit a few guests and what stands among them, each
/// once. Its two barrels flash in turn and the pump swings on every shot.
class Shotgun final : public Component, public IGun, public IShootable, public IGunShootable {
public:
    static constexpr int MaxHits = 8;

    static void Describe(Schema<Shotgun>& schema);

    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::Shotgun; }
    float Damage() const override { return _damage; }
    float DamageRadius() const { return _damageRadius; }
    SceneObject& ShotOrigin() const override { return *_shotOrigin; }

    void Shoot() override;
    /// The mask is the shotgun's own for a guest: what it passes is not used.
    void Shoot(Vec3 direction, LayerMask layerMask, bool isActor) override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void Shoot(Vec3 origin, Vec3 direction, bool isActor);
    void SwingPusher();

    std::vector<Ref<ParticleSystem>> _shotFxs;  ///< Muzzle flashes, in turn.
    Ref<SceneObject> _pusher;                   ///< The pump.
    Ref<SceneObject> _pusherFrom;               ///< At rest.
    Ref<SceneObject> _pusherTo;                 ///< Pulled.
    Curve _pusherCurve;
    int _maxShootCount = 2;
    Ref<SceneObject> _shotOrigin;
    LayerMask _playerHitLayerMask;
    LayerMask _npcHitLayerMask;
    float _damageRadius = 0.2f;    ///< Metres.
    float _damageDistance = 0.2f;  ///< Metres: the reach.
    float _hitImpulse = 0;         ///< Both the blow that receivers are told of and the push of a body, in m/s.
    float _fearReactRange = 3;     ///< Metres.
    Ref<ParticleSystem> _pusherFx;
    float _damage = 0;
    Asset<Sound> _shotSound;
    Vec3 _cameraKick;               ///< Degrees the player's view is thrown by his own shot; x below 0 lifts it.
    float _cameraKickDuration = 0;  ///< Seconds until it has swung back.

    Ref<ObjectPooler> _objectPooler;
    Ref<IActorEvents> _eventCollector;
    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
    Ref<IAudioService> _audioManager;
    Ref<PlayerCamera> _playerCamera;

    int _shootCount = 0;
    std::array<RaycastHit, MaxHits> _hits;
    std::vector<const SceneObject*> _handled;  ///< Bodies of this shot, kept between shots so as not to allocate.
    std::vector<IGunAffectable*> _affected;    ///< Receivers of this shot, likewise.
    Ref<ParticlesPool> _decalFxPool;
    Tween _pusherTween;
};

}  // namespace fernwick
