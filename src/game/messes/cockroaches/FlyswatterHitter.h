#pragma once

#include "game/core/sound/Sound.h"
#include "game/player/damage/IGun.h"

namespace fernwick {

class IAudioService;
class ObjectPooler;
class ParticlesPool;

/// The flyswatter's face. What it strikes takes it for a flyswatter's blow: a cockroach flattens, a guest feels a slap.
class FlyswatterHitter final : public Component, public IGun {
public:
    static void Describe(Schema<FlyswatterHitter>& schema);

    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::Flyswatter; }
    float Damage() const override { return _damage; }

    /// The splat and the smack where a blow lands.
    void PlayFX(Vec3 hitPoint);

private:
    void Inject(Container& services) override;
    void Start() override;

    Asset<Sound> _hitSound;
    float _damage = 1;

    Ref<IAudioService> _audioManager;
    Ref<ObjectPooler> _objectPooler;
    Ref<ParticlesPool> _hitFxPool;
};

}  // namespace fernwick
