#pragma once

#include "engine/base/Color.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class PersistentUpdateService;

/// The red flash over the player's eyes when a guest lands a blow. Blows in quick succession flash stronger. The
/// renderer beside it, if any, is switched off while there is no red to show, so that a clear screen costs no cover.
class EyesOverlayEffector final : public Component {
public:
    static void Describe(Schema<EyesOverlayEffector>& schema);

    void HitRedEffect();

    float RedEffectProgress() const { return _redEffectProgress; }
    float TargetRedness() const { return _targetRedness; }

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Step(float deltaTime);
    void ApplyColor();

    Asset<Material> _redEyesMaterial;  ///< Its "_BaseColor" is set.
    float _hitEyeDuration = 0.1f;      ///< Seconds the flash takes to rise.
    float _decreaseEffectSpeed = 1;    ///< Strength lost a second after the rise.
    Color _redEyesColor{0.8f, 0, 0, 0.6f};
    float _minTargetRedness = 0.5f;  ///< What the first blow flashes to.
    float _targetRednessIncreaseStep = 0.1f;
    float _targetRednessDecreaseSpeed = 1;  ///< A second, back down to the least.

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<Renderer> _renderer;
    UpdateHandle _updateHandle{this};
    Color _clearedRedEyesColor{0.8f, 0, 0, 0};
    float _redEffectProgress = 0;
    bool _decreaseRedEffect = false;
    float _targetRedness = 0.5f;
    Tween _eyeEffect;
};

}  // namespace fernwick
