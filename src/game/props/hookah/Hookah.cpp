/*
 * Drives smoke and sound from the tube's puff events. StartPuff and StopPuff work as a pair
 * guarded by one flag, so repeated starts or stops have no effect. Puffs are counted as they
 * start, but the outer cloud comes only when one ends.
 */
#include "game/props/hookah/Hookah.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/props/hookah/HookahTube.h"

namespace fernwick {

void Hookah::Describe(Schema<Hookah>& schema) {
    schema.Required("innerSmokeFx", &Hookah::_innerSmokeFx)
        .Required("outerSmokeFx", &Hookah::_outerSmokeFx)
        .Field("outerSmokeOnPuff", &Hookah::_outerSmokeOnPuff)
        .Field("loopSound", &Hookah::_loopSound)
        .Required("hookahTube", &Hookah::_hookahTube);
}

void Hookah::Inject(Container& services) { services.Fill(_audioManager, _persistentUpdateService); }

void Hookah::Awake() { _rigidbody = GetComponent<RigidBody>(); }

void Hookah::Start() {
    _innerSmokeFx->Stop();
    _outerSmokeFx->Stop();
    // Announces the hookah as active once at the start, by the same path as a later waking.
    OnActivateObject();
}

void Hookah::OnEnable() {
    ListenWhileEnabled(_hookahTube, &HookahTube::OnStartPuff, &Hookah::StartPuff);
    ListenWhileEnabled(_hookahTube, &HookahTube::OnEndPuff, &Hookah::StopPuff);
}

// The looping sound would otherwise play on after the hookah is disabled.
void Hookah::OnDisable() { StopLoop(); }

void Hookah::StartPuff() {
    if (_isPuffing) return;
    _isPuffing = true;
    ++_countOfPuffs;
    _innerSmokeFx->Play();
    if (_loopSound && !_audioSource) _audioSource = _audioManager->PlaySound(_loopSound, Owner());
}

void Hookah::StopPuff() {
    if (!_isPuffing) return;
    _isPuffing = false;
    _innerSmokeFx->Stop();
    // With the default of 3, the first two puffs end without a cloud; the third ends with one and
    // the count returns to 0.
    if (_countOfPuffs >= _outerSmokeOnPuff) {
        _outerSmokeFx->Play();
        _countOfPuffs = 0;
    }
    StopLoop();
}

void Hookah::StopLoop() {
    if (_audioSource) _audioSource->Stop();
    // StartPuff plays the loop only when this handle is empty, so it must be cleared for the next
    // puff to be heard.
    _audioSource = {};
}

void Hookah::OnActivateObject() { OnActivityChanged(true); }

void Hookah::OnDeactivateObject() { OnActivityChanged(false); }

void Hookah::GravityPistolAffect(Pickup&) {
    _isGravityPistolAffect = true;
    _hookahTubePosOnGravityStart = _hookahTube->Owner().Position() - Owner().Position();
}

}  // namespace fernwick
