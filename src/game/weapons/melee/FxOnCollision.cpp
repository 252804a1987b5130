/*
 * Answers a blow on a held prop with a particle effect and a sound scaled by the force. Physics
 * collisions and melee hits both end in Impact, which decides whether to play and then starts a
 * delay that drops further blows until it runs out.
 */
#include "game/weapons/melee/FxOnCollision.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Tweens.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void FxOnCollision::Describe(Schema<FxOnCollision>& schema) {
    using Self = FxOnCollision;
    schema.Field("hitFx", &Self::_hitFx)
        .Field("hitFxDetectForce", &Self::_hitFxDetectForce)
        .Field("applyCollisionPosition", &Self::_applyCollisionPosition)
        .Field("soundOnFx", &Self::_soundOnFx)
        .Field("fxSound", &Self::_fxSound)
        .Field("minSoundVolume", &Self::_minSoundVolume)
        .Field("maxCollisionForce", &Self::_maxCollisionForce)
        .Field("haveConnectedPickups", &Self::_haveConnectedPickups)
        .Field("connectedPickups", &Self::_connectedPickups);
}

void FxOnCollision::Inject(Container& services) { services.Fill(_audioManager); }

void FxOnCollision::Awake() { _pickup = GetComponent<Pickup>(); }

bool FxOnCollision::IsHeld() const {
    if (_pickup && _pickup->CheckIsGrabbed()) return true;
    if (!_haveConnectedPickups) return false;
    return std::ranges::any_of(_connectedPickups,
                               [](const Ref<Pickup>& other) { return other && other->CheckIsGrabbed(); });
}

void FxOnCollision::OnCollisionEnter(const Collision& collision) {
    std::optional<Vec3> point;
    // The first contact stands for the whole collision; with none, the effect plays wherever it
    // already is.
    if (collision.pointCount > 0) point = collision.points[0].point;
    Impact(point, Length(collision.impulse));
}

float FxOnCollision::SoundVolume(float force, float startVolume) const {
    const float span = _maxCollisionForce - _hitFxDetectForce;
    // Limits of 1 and 10 turn a force of 5.5 into k = 0.5; equal limits give 0 rather than a
    // division by zero.
    const float k = span == 0 ? 0 : Clamp01((force - _hitFxDetectForce) / span);
    // With a minimum of 0.3 and a start volume of 0.8, k = 0.5 gives 0.55. The outer max holds the
    // minimum even when the sound starts quieter than that.
    return std::max(_minSoundVolume, _minSoundVolume + k * (startVolume - _minSoundVolume));
}

bool FxOnCollision::Impact(std::optional<Vec3> point, float force) {
    // A rejected blow starts no delay, so a light touch can't silence a hard strike right after
    // it.
    if (!IsHeld() || _isFxInDelay || force < _hitFxDetectForce) return false;
    _isFxInDelay = true;
    _delay.Kill();
    _delay = Tweens::DelayedCall(this, _fxDelay, [this] { _isFxInDelay = false; });
    if (_hitFx) {
        if (_applyCollisionPosition && point) _hitFx->Owner().SetPosition(*point);
        _hitFx->Play();
    }
    if (_soundOnFx && _fxSound) {
        if (PlayingSound sound = _audioManager->PlaySound(_fxSound, Ref<SceneObject>(Owner())))
            sound->SetVolume(SoundVolume(force, sound->Volume()));
    }
    return true;
}

}  // namespace fernwick
