#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/player/damage/IGun.h"
#include "game/props/fire/IFireProvider.h"

namespace fernwick {

class FireAffectCreator;
class IAudioService;
class PersistentUpdateService;
class PickupTriggerHandImpulse;

/// The flame gun: while the trigger is held its barrel slides out and a jet of fire ten metres long burns whatever it
/// reaches, and pushes back on the hand.
class FirePistol final : public Component, public IFireProvider, public IGun {
public:
    static void Describe(Schema<FirePistol>& schema);

    bool IsFireActive() const override { return isFireActive; }
    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::FireGun; }
    float Damage() const override { return _damage; }

    void OnTriggerPressed();
    void OnTriggerUnpressed();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float deltaTime);
    void FixedUpdateStep(float deltaTime);
    void SetStepsRegistered(bool registered);
    void MoveTrunk(const Ref<SceneObject>& to);
    void StopLoop();

    Ref<SceneObject> _fireCenter;      ///< Where the flame starts.
    Ref<SceneObject> _fireStartPoint;  ///< The muzzle: the flame goes along its forward axis.
    Ref<SceneObject> _trunk;
    Ref<SceneObject> _trunkFrom;
    Ref<SceneObject> _trunkTo;
    float trunkMoveDuration = 0.5f;  ///< Seconds.
    float _fireRadius = 0;           ///< Metres round the flame's line.
    float _fireStrength = 5;
    float _damage = 0;
    Asset<Sound> _fireLoopSound;
    Asset<Sound> _startSound;

    Ref<FireAffectCreator> _fireAffectCreator;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<IAudioService> _audioManager;

    bool isFireActive = false;
    bool _areStepsRegistered = false;
    Ref<PickupTriggerHandImpulse> _triggerHandImpulse;
    UpdateHandle _updateHandle{this};
    UpdateHandle _fixedUpdateHandle{this};
    PlayingSound _loopAudioSource;
    Tween _trunkTween;
};

/// A second point of a flame gun that counts as a flame while the gun fires.
class FirePistolHitPoint final : public Component, public IFireProvider {
public:
    static void Describe(Schema<FirePistolHitPoint>& schema);

    bool IsFireActive() const override { return _firePistol && _firePistol->IsFireActive(); }

private:
    Ref<FirePistol> _firePistol;
};

}  // namespace fernwick
