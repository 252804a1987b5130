#pragma once

#include "engine/render/material/PropertyId.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"
#include "game/props/fire/IFireAffectable.h"

namespace engine {
class Material;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace fernwick {

/// A rocket's fuse. Any flame lights it; its sparks then run down its path while the cord burns away behind them,
/// and when they reach the end the rocket goes.
class IAudioService;

class FireworkTrigger final : public Component, public IFireAffectable {
public:
    static void Describe(Schema<FireworkTrigger>& schema);

    /// How much of the cord has burnt, from its tip: at 1 nothing is left of it.
    static const PropertyId ClipProperty;

    Event<> OnFirePathCompleted;

    bool IsFireUp() const { return _isFireUp; }
    void FireAffect(float fireStrength) override;
    /// A whole cord again, unlit.
    void Repair();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnDestroy() override { _burn.Kill(); }
    void SetClip(float clip) const;
    void PlaceSparks(float along) const;

    Ref<ParticleSystem> _fireFx;
    Ref<MeshRenderer> _trigerRenderer;
    std::vector<Ref<SceneObject>> _triggerPathPoints;
    float _pathDuration = 1;  ///< Seconds from lighting to launch.
    Asset<Sound> _fireSound;  ///< Its fizz while it burns.

    Ref<IAudioService> _audioManager;

    std::vector<Vec3> _triggerPath;
    bool _isFireUp = false;
    Asset<Material> _triggerMaterial;
    Tween _burn;
    PlayingSound _fizz;
};

}  // namespace fernwick
