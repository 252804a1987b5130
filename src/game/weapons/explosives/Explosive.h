#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/sound/Sound.h"
#include "game/player/damage/IGun.h"
#include "game/pooling/effects/IObjectPooler.h"
#include "game/weapons/explosives/ExplosionBlast.h"

namespace engine {
class Light;
}

namespace fernwick {

class DistanceCheckAgent;
class DynamicActivationZoneLogic;
class HandsGrabber;
class IActorEvents;
class IAudioService;
class ObjectPooler;
class ParticlesPool;
class Pickup;
class PlayerCamera;

/// What the thrown explosives share: the blast itself with its flash, sound and fright, the jolt of the player's view
/// when it goes off near him, and the few seconds it is gone before it is back. What sets it off is each one's own.
class Explosive : public Component, public IGun {
public:
    static void Describe(Schema<Explosive>& schema);

    SceneObject& GunObject() const override { return Owner(); }
    float Damage() const override { return _damage; }

protected:
    /// The kind of blast that its pool makes.
    explicit Explosive(ObjectPoolType blastFx) : _blastFxType(blastFx) {}

    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;

    /// Blows it where it is, gone until its repair.
    void Blow(const Asset<Sound>& sound, float fearRange, const ExplosionBlast::Settings& blast,
              const std::function<void(const Collider&)>& onActorCollider = {});
    /// Gone, it cannot be taken and waits kinematic out of the way at `pose`; back, it lies at `pose`.
    virtual void ChangeExplodeState(bool state);
    /// Where it waits while gone, and where it is put back.
    virtual Pose GonePose() const;
    virtual Pose BackPose() const = 0;

    const Pose& StartPose() const { return _startPose; }
    HandsGrabber* Hands() const { return _handsGrabber.Get(); }
    IAudioService& Audio() const { return *_audioManager; }
    Pickup* GetPickup() const { return _pickup.Get(); }

private:
    Routine Repair();
    void FlashAndShake(Vec3 center);

    std::vector<Ref<SceneObject>> hideObjects;
    float _repairDelay = 5;  ///< Seconds gone after the blast.
    float _damage = 0;
    AreaZoneType _areaZoneType;  ///< Inside it the fright carries further.
    float _sceneFearAffectMultiplier = 1;
    float _shakeRange = 0;     ///< Metres within which the blast jolts the player's view, the more the nearer.
    float _shakeStrength = 0;  ///< Metres of jolt at the blast itself.
    float _shakeDuration = 0.3f;
    float _flashIntensity = 0;     ///< Of the light in the blast's effect at the blast; none lights up at 0.
    float _flashDuration = 0.35f;  ///< Seconds over which it dies away.
    float _maxThrowSpeed = 12;     ///< Metres a second: no faster does the blast send anything off.

    ObjectPoolType _blastFxType;
    Ref<ObjectPooler> _objectPooler;
    Ref<HandsGrabber> _handsGrabber;
    Ref<IAudioService> _audioManager;
    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
    Ref<PlayerCamera> _playerCamera;
    Ref<IActorEvents> _eventCollector;
    Ref<ParticlesPool> _blastFxPool;
    Ref<Pickup> _pickup;
    Ref<DistanceCheckAgent> _distanceCheckAgent;
    Pose _startPose;
    RoutineHandle _repair;
    ExplosionBlast _blast{20, 100};
};

}  // namespace fernwick
