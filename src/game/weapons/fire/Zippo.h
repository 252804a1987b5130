#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/props/fire/IFireProvider.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class FireAffectCreator;
class IAudioService;
class PersistentUpdateService;
class Pickup;

/// A lighter: its lid flips open and a small flame burns for as long as use is held, lighting candles, fuses and
/// cigarettes it is held to. Too small a flame to set anybody alight. Let go, it shuts.
class Zippo final : public Component, public IFireProvider {
public:
    static void Describe(Schema<Zippo>& schema);

    bool IsFireActive() const override { return _isOpen; }
    void Open();
    void Close();

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDrop(bool) { Close(); }
    void UpdateStep(float deltaTime);
    void StopLoop();

    Ref<Pickup> _pickup;
    float _openDuration = 0.2f;  ///< Seconds the lid takes.
    Ref<SceneObject> _headHinge;
    Vec3 _headCloseRotation;
    Vec3 _headOpenRotation;
    Ref<SceneObject> _fireTrigger;  ///< The flame: it burns along its forward axis.
    Ref<ParticleSystem> fireFx;
    float detectRadius = 0.03f;  ///< Metres round the flame's line.
    float _fireStrength = 1;
    Asset<Sound> _openSound;
    Asset<Sound> _closeSound;
    Asset<Sound> _fireLoopSound;

    Ref<FireAffectCreator> _fireAffectCreator;
    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;

    bool _isOpen = false;
    PlayingSound _loopAudioSource;
    UpdateHandle _updateHandle{this};
    Tween _lidTween;
};

}  // namespace fernwick
