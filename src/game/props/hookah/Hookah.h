#pragma once

#include "game/core/Game.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/pickups/IGravityPistolAffectable.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class ParticleSystem;
class RigidBody;
}  // namespace engine

namespace fernwick {

class HookahTube;
class IAudioService;
class PersistentUpdateService;
class Pickup;

/// The bottle of a hookah: it bubbles while its mouthpiece is drawn on, with smoke swirling inside, and every third
/// puff it blows a cloud out of its top.
class Hookah final : public Component, public IActivationHandler, public IGravityPistolAffectable {
public:
    static void Describe(Schema<Hookah>& schema);

    /// It woke, or fell asleep.
    Event<bool> OnActivityChanged;

    void StartPuff();
    void StopPuff();
    bool IsPuffing() const { return _isPuffing; }
    Ref<RigidBody> Rigidbody() const { return _rigidbody; }

    void OnActivateObject() override;
    void OnDeactivateObject() override;
    void GravityPistolAffect(Pickup& pickup) override;
    void GravityPistolAffectStop(Pickup&) override { _isGravityPistolAffect = false; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void StopLoop();

    Ref<ParticleSystem> _innerSmokeFx;
    Ref<ParticleSystem> _outerSmokeFx;
    int _outerSmokeOnPuff = 3;  ///< Puffs for each cloud out of the top.
    Asset<Sound> _loopSound;    ///< Bubbling.
    Ref<HookahTube> _hookahTube;

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;

    Ref<RigidBody> _rigidbody;
    bool _isPuffing = false;
    bool _isGravityPistolAffect = false;
    int _countOfPuffs = 0;
    Vec3 _hookahTubePosOnGravityStart;
    PlayingSound _audioSource;
};

}  // namespace fernwick
