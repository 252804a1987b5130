#include "game/weapons/explosives/C4Bomb.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/actors/framework/IActorEvents.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/activators/ArticulateActivator.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

namespace {
constexpr float ParkingHeight = 50;  ///< Metres above the club where a blown-up bomb waits.
constexpr int MostBeeps = 8;         ///< Beeps in one second of the countdown, at the most.
}  // namespace

void C4Bomb::Describe(Schema<C4Bomb>& schema) {
    schema.Field("button", &C4Bomb::_button)
        .Field("counterText", &C4Bomb::_counterText)
        .Field("delayToExplode", &C4Bomb::_delayToExplode)
        .Field("explodeForce", &C4Bomb::_explodeForce)
        .Field("explodeActorsForce", &C4Bomb::_explodeActorsForce)
        .Field("explodeRange", &C4Bomb::_explodeRange)
        .Field("fearReactRange", &C4Bomb::_fearReactRange)
        .Field("areaZoneType", &C4Bomb::_areaZoneType)
        .Field("sceneFearAffectMultiplier", &C4Bomb::_sceneFearAffectMultiplier)
        .Field("actorsMask", &C4Bomb::actorsMask)
        .Field("dynamicMask", &C4Bomb::dynamicMask)
        .Field("hideObjects", &C4Bomb::hideObjects)
        .Field("repairDelay", &C4Bomb::_repairDelay)
        .Field("damage", &C4Bomb::_damage)
        .Field("clickSound", &C4Bomb::_clickSound)
        .Field("explodeSound", &C4Bomb::_explodeSound)
        .Field("countdownSound", &C4Bomb::_countdownSound)
        .Field("gripBase", &C4Bomb::_gripBase);
}

void C4Bomb::Inject(Container& services) {
    services.Fill(_objectPooler, _audioManager);
    _handsGrabber = services.TryResolve<HandsGrabber>();
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
}

void C4Bomb::Awake() {
    _pickup = GetComponent<Pickup>();
    _distanceCheckAgent = GetComponent<DistanceCheckAgent>();
}

void C4Bomb::Start() {
    // The guests' notice board is set up after the props that lie about the club.
    _eventCollector = Owner().Services().TryResolve<IActorEvents>();
    _explodeFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::C4Explosion);
    if (_counterText) _counterText->SetText("");
    _startPose = Owner().WorldPose();
}

void C4Bomb::OnPressed() {
    if (_isExplode) return;
    _isExplode = true;
    _audioManager->PlaySound(_clickSound, Owner());
    StartRoutine(Countdown());
}

void C4Bomb::Launch() { StartRoutine(Countdown()); }

void C4Bomb::ShowCount(int seconds) const {
    if (_counterText) _counterText->SetText(std::to_string(seconds));
}

Routine C4Bomb::Countdown() {
    int timer = _delayToExplode;
    ShowCount(timer);
    // Each beep keeps to the clock from the press, so that waits cut to whole frames do not add up.
    float next = Time::Now();
    // Two beeps in the first second, then twice as many each second, eight at the most.
    for (int elapsed = 0; timer >= 1; ++elapsed, --timer) {
        const int beeps = elapsed >= 2 ? MostBeeps : std::min(MostBeeps, 2 << elapsed);
        for (int beep = 0; beep < beeps; ++beep) {
            _audioManager->PlaySound(_countdownSound, Owner());
            next += 1.0f / static_cast<float>(beeps);
            co_await Seconds(next - Time::Now());
        }
        ShowCount(timer - 1);
    }
    next += 0.1f;
    co_await Seconds(next - Time::Now());
    Explode();
}

void C4Bomb::LetGo() const {
    if (!_gripBase) return;
    if (_handsGrabber && _gripBase->IsGrabbedLeft())
        _handsGrabber->Drop(HandType::Left);
    else if (_handsGrabber && _gripBase->IsGrabbedRight())
        _handsGrabber->Drop(HandType::Right);
}

void C4Bomb::Explode() {
    LetGo();
    const Vec3 center = Owner().Position();
    if (_explodeFxPool) _explodeFxPool->PlayAt(center);
    _audioManager->PlaySound(_explodeSound, center);
    if (_dynamicActivationZoneLogic) _dynamicActivationZoneLogic->ActivateZoneIn(center, 0.1f, _explodeRange);
    _blast.Affect(*this, center,
                  {.radius = _explodeRange,
                   .actorsForce = _explodeActorsForce,
                   .bodiesForce = _explodeForce,
                   .actorsMask = actorsMask,
                   .bodiesMask = dynamicMask,
                   .push = ExplosionBlast::Push::Impulse},
                  [](const Collider& collider) { Log::Info("C4 affect: {}", collider.Owner().Name()); });
    const bool inTargetZone = _distanceCheckAgent && _areaZoneType && _distanceCheckAgent->IsInArea(_areaZoneType);
    const float fear = _fearReactRange * (inTargetZone ? _sceneFearAffectMultiplier : 1);
    if (_eventCollector) _eventCollector->RaisePositionEvent(center, fear, ActorEventType::Explosion, true);
    ChangeExplodeState(true);
    RestartRoutine(_repair, Repair());
}

Routine C4Bomb::Repair() {
    co_await Seconds(_repairDelay);
    ChangeExplodeState(false);
}

void C4Bomb::ChangeExplodeState(bool state) {
    _isExplode = state;
    for (const Ref<SceneObject>& hidden : hideObjects) {
        if (hidden) hidden->SetActive(!state);
    }
    if (_counterText) _counterText->SetText("");
    if (_pickup) {
        _pickup->SetIsGrabbable(!state);
        _pickup->SetIsAttractable(!state);
        if (state)
            _pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic});
        else
            _pickup->Arbiter().Release(this);
    }
    const Pose pose = state ? Pose{Vec3(0, ParkingHeight, 0), _startPose.rotation} : _startPose;
    if (const Ref<RigidBody> body = _pickup ? _pickup->RigidbodyRoot() : GetComponent<RigidBody>()) {
        body->Teleport(pose);
        body->Stop();
    } else {
        Owner().SetWorldPose(pose);
    }
}

}  // namespace fernwick
