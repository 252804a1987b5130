#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hand/HandType.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class ArticulationBody;
class Material;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace fernwick {

class GripBase;
class PersistentUpdateService;
class PhysicVelocityHistory;
class Pickup;

/// A turntable for the hand: it turns on a joint of its stand, hums louder and higher the faster it turns, and from
/// half a radian a second a whirlwind fades in over it. Let go, it gets a push from the fastest turn of its last
/// moments in the hand.
class RotateDrum final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<RotateDrum>& schema);

    /// Its speed, in radians a second, every frame.
    Event<float> OnUpdateRotation;

    void OnActivateObject() override;
    void OnDeactivateObject() override;
    void UpdateStep(float deltaTime);
    void ActivateTornado();
    void DeactivateTornado();
    void UpdateFxAlpha(float alphaStep);
    void TryToPlayRotateSound();
    void TryStopRotateSound();
    void TryToPlayTorandoSound();
    void TryStopTorandoSound();

    bool IsTornadoCreated() const { return isTornadoCreated; }
    /// Pitch and volume of the hum at this speed.
    static Vec2 RotateSoundAt(float speed, Vec2 pitchRange, Vec2 volumeRange);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SetUpdateRegistered(bool registered);
    void OnGrabbed(GripBase& grip, HandType hand);
    void OnUngrabbed(GripBase& grip);
    void FadeTornado(float to, bool thenHide);
    /// A loop on the drum, unless it is playing already; marked playing once the sound service has given one.
    void StartLoop(const Asset<Sound>& sound, PlayingSound& source, bool& playing);
    static void StopLoop(PlayingSound& source, bool& playing);

    float ungrabForceMultiplier = 0;  ///< Scales the push of a release.
    bool createTornado = true;
    Ref<engine::ParticleSystem> tornadoFx;
    Ref<SceneObject> mainPartTorndado;        ///< Unused.
    Ref<SceneObject> groundPartTornado;       ///< Unused.
    float activateTornadoThreshold = 0.5f;    ///< Radians a second at which the whirlwind starts,
    float deactivateTornadoThreshold = 0.1f;  ///< and below which it stops.
    Asset<Sound> tornadoSound;
    Asset<Sound> rotateSound;
    float rotateSoundPitchMin = 0.7f;  ///< At rest,
    float rotateSoundPitchMax = 1.3f;  ///< and at ten radians a second and faster.
    float rotateSoundVolumeMin = 0.5f;
    float rotateSoundVolumeMax = 1;
    Ref<Pickup> _pickup;

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;

    Ref<engine::ArticulationBody> _body;
    bool isTornadoCreated = false;
    Ref<PhysicVelocityHistory> _physicVelocityHistory;
    Tween tornadoTweener;
    float tornadoTweenerStep = 0;
    std::vector<Asset<engine::Material>> tornadoMaterials;
    std::vector<Ref<engine::Renderer>> tornadoRenderers;
    PlayingSound _tornadoAudioSource;
    bool _isPlayingTornadoSound = false;
    PlayingSound _rotateAudioSource;
    bool _isPlayingRotateSound = false;
    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
};

}  // namespace fernwick
