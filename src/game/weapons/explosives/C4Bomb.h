#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/sound/Sound.h"
#include "game/player/damage/IGun.h"
#include "game/weapons/explosives/ExplosionBlast.h"

namespace engine {
class Text;
}

namespace fernwick {

class ArticulateActivator;
class DistanceCheckAgent;
class DynamicActivationZoneLogic;
class GripBase;
class HandsGrabber;
class IActorEvents;
class IAudioService;
class ObjectPooler;
class ParticlesPool;
class Pickup;

/// A bomb with a countdown: pressed, it counts whole seconds down on its display with ever quicker beeps, and at
/// zero it leaves whatever hand holds it and blows, throwing what lies about away from it. It is back where it lay
/// a few seconds later.
class C4Bomb final : public Component, public IGun {
public:
    static void Describe(Schema<C4Bomb>& schema);

    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::Grenade; }
    float Damage() const override { return _damage; }
    bool IsExplode() const { return _isExplode; }

    /// Starts the countdown, unless one runs or the bomb is gone.
    void OnPressed();
    void OnUnpressed() {}
    /// A countdown without the click, whatever else runs.
    void Launch();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    Routine Countdown();
    void Explode();
    void LetGo() const;
    void ChangeExplodeState(bool state);
    Routine Repair();
    void ShowCount(int seconds) const;

    Ref<ArticulateActivator> _button;
    Ref<Text> _counterText;
    int _delayToExplode = 4;  ///< Seconds of countdown.
    float _explodeForce = 0;  ///< Newton seconds given to the bodies about it, and told to their receivers.
    float _explodeActorsForce = 0;
    float _explodeRange = 1;    ///< Metres.
    float _fearReactRange = 1;  ///< Metres.
    AreaZoneType _areaZoneType;
    float _sceneFearAffectMultiplier = 1;
    LayerMask actorsMask;
    LayerMask dynamicMask;
    std::vector<Ref<SceneObject>> hideObjects;
    float _repairDelay = 5;  ///< Seconds gone after the blast.
    float _damage = 0;
    Asset<Sound> _clickSound;
    Asset<Sound> _explodeSound;
    Asset<Sound> _countdownSound;
    Ref<GripBase> _gripBase;

    Ref<ObjectPooler> _objectPooler;
    Ref<HandsGrabber> _handsGrabber;
    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
    Ref<IAudioService> _audioManager;
    Ref<IActorEvents> _eventCollector;

    Ref<ParticlesPool> _explodeFxPool;
    Ref<Pickup> _pickup;
    Ref<DistanceCheckAgent> _distanceCheckAgent;
    bool _isExplode = false;
    Pose _startPose;
    RoutineHandle _repair;
    ExplosionBlast _blast{20, 100};
};

}  // namespace fernwick
