/*
 * Turns a held trigger into a jet of fire, a looping sound, a sliding trunk and a kick against the
 * hand. Pressing sets isFireActive and registers two steps: the regular one burns along a capsule,
 * the fixed one pushes the hand back. Releasing removes both, stops the loop and slides the trunk
 * home. Both steps check isFireActive, and enabling reads it to decide whether to register them.
 */
#include "game/weapons/fire/FirePistol.h"

#include "engine/scene/Tweens.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/helpers/PickupTriggerHandImpulse.h"
#include "game/props/fire/FireAffectCreator.h"

namespace fernwick {

namespace {
constexpr float FlameLength = 10;  ///< Metres.
}

void FirePistol::Describe(Schema<FirePistol>& schema) {
    schema.Required("fireCenter", &FirePistol::_fireCenter)
        .Required("fireStartPoint", &FirePistol::_fireStartPoint)
        .Field("trunk", &FirePistol::_trunk)
        .Field("trunkFrom", &FirePistol::_trunkFrom)
        .Field("trunkTo", &FirePistol::_trunkTo)
        .Field("trunkMoveDuration", &FirePistol::trunkMoveDuration)
        .Field("fireRadius", &FirePistol::_fireRadius)
        .Field("fireStrength", &FirePistol::_fireStrength)
        .Field("damage", &FirePistol::_damage)
        .Field("fireLoopSound", &FirePistol::_fireLoopSound)
        .Field("startSound", &FirePistol::_startSound);
}

void FirePistol::Inject(Container& services) {
    services.Fill(_persistentUpdateService, _audioManager);
    _fireAffectCreator = services.TryResolve<FireAffectCreator>();
    if (!_fireAffectCreator)
        Log::Error("{}: a flame gun in a scene without a FireAffectCreator burns nothing", Owner().Path());
}

void FirePistol::Awake() { _triggerHandImpulse = GetComponent<PickupTriggerHandImpulse>(); }

// Its steps run only while it fires: a flame gun lying about costs the frame nothing.
void FirePistol::SetStepsRegistered(bool registered) {
    // The service is tested first, so without it the flag stays as it was. The exchange then drops
    // repeated requests: a release followed by OnDisable asks for false twice, and the second call
    // removes nothing.
    if (!_persistentUpdateService || std::exchange(_areStepsRegistered, registered) == registered) return;
    if (registered) {
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &FirePistol::UpdateStep},
                                                 _updateHandle, true);
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &FirePistol::FixedUpdateStep},
                                                 _fixedUpdateHandle, true);
    } else {
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _fixedUpdateHandle);
    }
}

// A press taken while the component was disabled has only set the flag; its steps are registered
// here.
void FirePistol::OnEnable() { SetStepsRegistered(isFireActive); }

void FirePistol::OnDisable() {
    StopLoop();
    SetStepsRegistered(false);
}

void FirePistol::OnTriggerPressed() {
    isFireActive = true;
    SetStepsRegistered(IsActiveAndEnabled());
    // A second press without a release keeps the loop that is already playing instead of laying
    // another over it.
    if (!_loopAudioSource || !_loopAudioSource->IsPlaying())
        _loopAudioSource = _audioManager->PlaySound(_fireLoopSound, _fireStartPoint);
    _audioManager->PlaySound(_startSound, _fireStartPoint->Position());
    MoveTrunk(_trunkTo);
}

void FirePistol::OnTriggerUnpressed() {
    isFireActive = false;
    SetStepsRegistered(false);
    StopLoop();
    MoveTrunk(_trunkFrom);
}

void FirePistol::MoveTrunk(const Ref<SceneObject>& to) {
    // Without the kill a quick press and release would leave two tweens pulling at the trunk. The
    // target's local position is used as it is, so both need the same parent to line up.
    _trunkTween.Kill();
    if (_trunk && to) _trunkTween = Tweens::LocalMove(*_trunk, to->LocalPosition(), trunkMoveDuration);
}

void FirePistol::StopLoop() {
    if (_loopAudioSource) _loopAudioSource->Stop();
    _loopAudioSource = nullptr;
}

void FirePistol::UpdateStep(float) {
    if (!isFireActive || !_fireAffectCreator) return;
    // The jet starts at _fireCenter but takes its direction from the muzzle: from (0, 1, 0),
    // facing (0, 0, 1), it ends at (0, 1, 10).
    const Vec3 start = _fireCenter->Position();
    _fireAffectCreator->CheckCapsuleAffect(start, start + _fireStartPoint->Forward() * FlameLength, _fireRadius,
                                           _fireStrength);
}

void FirePistol::FixedUpdateStep(float) {
    if (isFireActive && _triggerHandImpulse)
        _triggerHandImpulse->HandImpulse(-_fireStartPoint->Forward(), _fireStartPoint->Position());
}

void FirePistolHitPoint::Describe(Schema<FirePistolHitPoint>& schema) {
    schema.Required("firePistol", &FirePistolHitPoint::_firePistol);
}

}  // namespace fernwick
