#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/player/melee/IMeleeImpactListener.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class IAudioService;
class Pickup;

/// The thump of a held prop striking something: an effect, and a sound that is louder the harder it struck. A prop
/// lying about or hit by something thrown stays quiet.
class FxOnCollision final : public Component, public ICollisionListener, public IMeleeImpactListener {
public:
    static void Describe(Schema<FxOnCollision>& schema);

    void OnCollisionEnter(const Collision& collision) override;
    void OnMeleeImpact(Vec3 point, float impulse) override { Impact(point, impulse); }
    /// Plays for an impulse of `force` newton seconds at `point`, if the prop is held and not in its dead time.
    /// Returns whether it played.
    bool Impact(std::optional<Vec3> point, float force);

    bool IsFxInDelay() const { return _isFxInDelay; }
    /// The volume of the impact sound for an impulse, given the volume that the sound starts at.
    float SoundVolume(float force, float startVolume) const;

private:
    void Inject(Container& services) override;
    void Awake() override;
    bool IsHeld() const;

    Ref<engine::ParticleSystem> _hitFx;
    float _hitFxDetectForce = 1;  ///< Newton seconds.
    bool _applyCollisionPosition = false;
    bool _soundOnFx = false;
    Asset<Sound> _fxSound;
    float _minSoundVolume = 0.3f;
    float _maxCollisionForce = 10;  ///< Newton seconds at which the sound is at full volume.
    bool _haveConnectedPickups = false;
    std::vector<Ref<Pickup>> _connectedPickups;

    Ref<IAudioService> _audioManager;
    Ref<Pickup> _pickup;
    float _fxDelay = 0.2f;  ///< Seconds of quiet after each impact.
    bool _isFxInDelay = false;
    Tween _delay;
};

}  // namespace fernwick
