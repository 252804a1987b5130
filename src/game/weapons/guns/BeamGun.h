#pragma once

#include "engine/physics/Query.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/player/damage/IGun.h"

namespace engine {
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class IAudioService;
class PersistentUpdateService;
class PlayerCamera;

/// A gun that holds a beam on what the player looks at while the button is down. The beam drains a charge that
/// refills while the gun rests; emptied, it stays off until the charge is full again, and comes back by itself if
/// the button is still held. The gauge on the gun shows the charge.
class BeamGun : public Component, public IGun {
public:
    static void Describe(Schema<BeamGun>& schema);

    SceneObject& GunObject() const override { return Owner(); }
    float Damage() const override { return _damage; }

    void OnPressed();
    void OnUnpressed();

    bool IsRestoring() const { return _isRestoring; }
    bool IsBeamOn() const;
    std::span<const Vec3> BeamPoints() const { return _beamPoints; }

protected:
    /// One physics step of a live beam: what it meets and what that does.
    virtual void CastBeam() = 0;
    virtual void StopEffects();

    void SetBeam(std::span<const Vec3> points);
    void PlayHitFx(ParticleSystem* fx, Vec3 point);
    static void StopFx(ParticleSystem* fx);

    Ref<LineRenderer> _rayLine;
    Ref<ParticleSystem> _hitVFX;
    Ref<ParticleSystem> _shotEffect;
    Ref<SceneObject> _shootOrigin;
    LayerMask _hitLayerMask;
    float _hitDefaultImpulse = 0;  ///< Metres a second for a body, or what a receiver is told.
    float _hitActorImpulse = 0;    ///< What a guest's receiver is told.
    float _restoreCapacitySpeed = 1;
    float _loseCapacitySpeed = 1;
    Ref<MeshRenderer> _indicatorRenderer;
    float _damage = 0;
    Asset<Sound> _emissionLoopSound;

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<IAudioService> _audioManager;
    Ref<PlayerCamera> _playerCamera;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Tick(float deltaTime);
    void FixedTick(float deltaTime);
    void EnableShoot();
    void DisableShoot();
    void ShowCharge();

    UpdateHandle _fixedUpdateHandle{this};
    UpdateHandle _updateHandle{this};
    Asset<Material> _rayMaterial;
    Asset<Material> _indicatorMaterial;
    float _xOffset = 0;
    bool _isPressed = false;
    bool _isRestoring = false;
    float _shootCapacity = 1;
    PlayingSound _emissionLoopAudioSource;
    std::vector<Vec3> _beamPoints;
};

/// The freeze ray: a guest it is held on turns to ice.
class KreoGun final : public BeamGun {
public:
    static void Describe(Schema<KreoGun>& schema);

    GunType GetGunType() const override { return GunType::KreoGun; }

private:
    void CastBeam() override;
};

}  // namespace fernwick
