/*
 * Turns what falls through the tank's surface into a splash and a sound, and starts the tank's own
 * sound. OnTriggerEnter makes the falling body's speed into a share from 0 to 1, which sets both
 * the splash's size and its loudness. Update runs down the pause between sounds, which holds back
 * the sound but not the splash.
 */
#include "game/aquarium/water/AquariumTopWater.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Time.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

using Self = AquariumTopWater;

namespace {
/// Above the surface, so that the splash is not drawn inside the water's face.
constexpr float SplashLift = 0.003f;
}  // namespace

void AquariumTopWater::Describe(Schema<AquariumTopWater>& schema) {
    schema.Field("minMaxVelocityDetection", &Self::_minMaxVelocityDetection)
        .Field("minMaxScale", &Self::_minMaxScale)
        .Field("minMaxParticles", &Self::_minMaxParticles)
        .Required("collisionSound", &Self::_collisionSound)
        .Field("soundDelay", &Self::_soundDelay);
}

void AquariumTopWater::Inject(Container& services) { services.Fill(_objectPooler, _audioManager); }

void AquariumTopWater::Start() {
    _hitFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::AquariumWaterCollisionFx);
}

void AquariumTopWater::Update() { _currentSoundDelay = std::max(0.f, _currentSoundDelay - Time::DeltaTime()); }

float AquariumTopWater::SplashShare(float speed) const {
    const Vec2 range = _minMaxVelocityDetection;
    // With a range of 1 to 5 m/s, 3 m/s gives (3 - 1) / (5 - 1) = 0.5. Equal ends give 0 instead
    // of a division by zero.
    return range.x == range.y ? 0 : Clamp01((speed - range.x) / (range.y - range.x));
}

void AquariumTopWater::OnTriggerEnter(Collider& other) {
    // What has no body is not falling: a wall moved into the water makes no splash.
    const Ref<PhysicsBody> body = other.AttachedBody();
    if (!body || !_hitFxPool) return;
    const float t = SplashShare(Length(body->Velocity()));
    const Vec3 at = other.Owner().Position();
    ParticleSystem& splash = _hitFxPool->GetParticle();
    splash.Owner().SetPosition({at.x, Owner().Position().y + SplashLift, at.z});
    const float scale = _minMaxScale.x + t * (_minMaxScale.y - _minMaxScale.x);
    splash.Owner().SetLocalScale({scale, scale, scale});
    splash.Play();
    if (_currentSoundDelay > 0) return;
    // The pause starts before the sound is asked for, so it runs even if PlaySound gives nothing
    // back. A share of 0.5 plays at 0.1 + 0.9 * 0.5 = 0.55.
    _currentSoundDelay = _soundDelay;
    if (const PlayingSound sound = _audioManager->PlaySound(_collisionSound, Owner().Position()))
        sound->SetVolume(0.1f + 0.9f * t);
}

void AquariumSound::Describe(Schema<AquariumSound>& schema) { schema.Required("sound", &AquariumSound::_sound); }

void AquariumSound::Inject(Container& services) { services.Fill(_audioService); }

void AquariumSound::Start() { _audioService->PlaySound(_sound, Owner().Position()); }

}  // namespace fernwick
