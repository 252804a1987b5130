/*
 * Opens and shuts a lighter and, while it is open, tests a thin capsule for things to light. Open
 * and Close switch the lid, flame object, particles and sounds together, with _isOpen as the state
 * the update step reads. Letting go of the main grip also ends in Close.
 */
#include "game/weapons/fire/Zippo.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Tweens.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/pickups/Pickup.h"
#include "game/props/fire/FireAffectCreator.h"

namespace fernwick {

namespace {
constexpr float FlameLength = 10;  ///< Metres, as far as the flame gun's: the flame is thin, not short.
}

void Zippo::Describe(Schema<Zippo>& schema) {
    schema.Required("pickup", &Zippo::_pickup)
        .Field("openDuration", &Zippo::_openDuration)
        .Field("headHinge", &Zippo::_headHinge)
        .Field("headCloseRotation", &Zippo::_headCloseRotation)
        .Field("headOpenRotation", &Zippo::_headOpenRotation)
        .Required("fireTrigger", &Zippo::_fireTrigger)
        .Field("fireFx", &Zippo::fireFx)
        .Field("detectRadius", &Zippo::detectRadius)
        .Field("fireStrength", &Zippo::_fireStrength)
        .Field("openSound", &Zippo::_openSound)
        .Field("closeSound", &Zippo::_closeSound)
        .Field("fireLoopSound", &Zippo::_fireLoopSound);
}

void Zippo::Inject(Container& services) {
    services.Fill(_audioManager, _persistentUpdateService);
    _fireAffectCreator = services.TryResolve<FireAffectCreator>();
    if (!_fireAffectCreator)
        Log::Error("{}: a lighter in a scene without a FireAffectCreator lights nothing", Owner().Path());
}

void Zippo::OnEnable() {
    // The main grip is looked up at each enabling; without one, dropping the lighter does not shut
    // it.
    if (const Ref<GripBase> grip = _pickup->MainGrip()) ListenWhileEnabled(grip, &GripBase::OnUngrab, &Zippo::OnDrop);
    // The step stays registered for as long as the component is enabled, open or shut, so
    // UpdateStep has to check _isOpen itself.
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Zippo::UpdateStep}, _updateHandle,
                                             true);
}

void Zippo::OnDisable() {
    // At the club's close the services may have gone first.
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    StopLoop();
}

void Zippo::Open() {
    if (_isOpen) return;
    _isOpen = true;
    // Stops a lid still closing, so that two tweens do not turn the hinge at once.
    _lidTween.Kill();
    if (_headHinge) _lidTween = Tweens::LocalRotate(*_headHinge, Euler(_headOpenRotation), _openDuration);
    _fireTrigger->SetActive(true);
    if (fireFx) fireFx->Play();
    if (!_loopAudioSource || !_loopAudioSource->IsPlaying())
        _loopAudioSource = _audioManager->PlaySound(_fireLoopSound, _fireTrigger);
    _audioManager->PlaySound(_openSound, _fireTrigger->Position());
}

void Zippo::Close() {
    // Dropping a lit lighter and then ending its use both lead here; the second call returns
    // before it can play the closing sound again.
    if (!_isOpen) return;
    _isOpen = false;
    _lidTween.Kill();
    if (_headHinge) _lidTween = Tweens::LocalRotate(*_headHinge, Euler(_headCloseRotation), _openDuration);
    _fireTrigger->SetActive(false);
    if (fireFx) fireFx->Stop();
    StopLoop();
    _audioManager->PlaySound(_closeSound, _fireTrigger->Position());
}

void Zippo::StopLoop() {
    if (_loopAudioSource) _loopAudioSource->Stop();
    _loopAudioSource = nullptr;
}

void Zippo::UpdateStep(float) {
    if (!_isOpen || !_fireAffectCreator) return;
    const Vec3 flame = _fireTrigger->Position();
    // With a detectRadius of 0.03 the capsule is six centimetres across, so the flame has to be
    // pointed at its target quite closely.
    _fireAffectCreator->CheckCapsuleAffect(flame, flame + _fireTrigger->Forward() * FlameLength, detectRadius,
                                           _fireStrength);
}

}  // namespace fernwick
