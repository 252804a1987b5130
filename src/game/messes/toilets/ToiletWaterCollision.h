#pragma once

#include "engine/base/Color.h"
#include "engine/physics/Collision.h"
#include "engine/scene/services/Container.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class HandAffectable;
class PersistentUpdateService;
class ToiletContainer;

/// The water in a bowl, where things land: what falls in splashes it, as hard as it fell, and a hand in it gets wet,
/// yellow when the water is.
class ToiletWaterCollision final : public Component, public IActivationHandler, public ITriggerListener {
public:
    static void Describe(Schema<ToiletWaterCollision>& schema);

    static constexpr float SoundDelay = 0.1f;  ///< Least seconds between two splashes heard.

    void ChangeColor(bool urinaState);
    bool IsHandInWater() const { return _isHandInWater; }
    /// It wets a hand, and splashes, in the colours of urine.
    bool IsUrinaState() const { return _isUrinaState; }

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Start() override;
    void UpdateStep(float deltaTime);
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Ref<ToiletContainer> _toiletContainer;
    Ref<ParticleSystem> _hitFx;
    Vec2i _minMaxParticles{4, 24};
    Vec2 _minMaxVelocityDetection{0.5f, 4};
    Color _defaultFxColor;
    Color _urinaFxColor;
    float _affectSpeed = 1;
    Color _waterAffectColor;
    Color _waterAffectColor2;
    Color _urinaAffectColor;
    Color _urinaAffectColor2;
    Asset<Sound> _collisionSound;

    Ref<IAudioService> _audio;
    Ref<PersistentUpdateService> _updates;
    Color _affectColor;
    Color _affectColor2;
    bool _isUrinaState = false;
    bool _isHandInWater = false;
    Ref<HandAffectable> _handAffectable;
    float _currentSoundDelay = 0;
    bool _isRegistered = false;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
