#pragma once

#include "engine/physics/Collision.h"
#include "game/core/Game.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

class ObjectPooler;
class ParticlesPool;

/// The water's surface in the tank: whatever falls in through it throws up a splash, bigger the faster it came, and
/// a splash is heard, louder the faster, though no more often than every `soundDelay` seconds.
class AquariumTopWater final : public Component, public ITriggerListener {
public:
    static void Describe(Schema<AquariumTopWater>& schema);

    /// The speed's share of the way from the slowest to the fastest splash: 0..1.
    float SplashShare(float speed) const;

private:
    void Inject(Container& services) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    Vec2 _minMaxVelocityDetection;  ///< m/s: the speeds of the smallest splash and of the largest.
    Vec2 _minMaxScale;              ///< The splash's size at those two speeds.
    Vec2i _minMaxParticles;         ///< Carried with the rest; the splash effect sets its own count.
    Asset<Sound> _collisionSound;
    float _soundDelay = 0.1f;  ///< Seconds.

    Ref<ObjectPooler> _objectPooler;
    Ref<IAudioService> _audioManager;
    Ref<ParticlesPool> _hitFxPool;
    float _currentSoundDelay = 0;
};

/// The tank's bubbling, started with the club.
class AquariumSound final : public Component {
public:
    static void Describe(Schema<AquariumSound>& schema);

private:
    void Inject(Container& services) override;
    void Start() override;

    Asset<Sound> _sound;
    Ref<IAudioService> _audioService;
};

}  // namespace fernwick
