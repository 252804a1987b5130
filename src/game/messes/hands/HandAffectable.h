#pragma once

#include "engine/base/Color.h"
#include "engine/scene/services/Container.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/effects/DynamicFx.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace fernwick {

class PersistentUpdateService;

/// Keeps the hand dry while it is listed with the hand.
class IHandAffectableLiquidBlocker {
public:
    virtual ~IHandAffectableLiquidBlocker() = default;
};

/// The player's hand, which gets wet in what it touches, drips, takes on the liquid's colours and dries again.
class HandAffectable final : public Component {
public:
    static void Describe(Schema<HandAffectable>& schema);

    /// Wets the hand by a positive amount or dries it by a negative one, and moves its colours towards the two
    /// given; a missing colour stays as it is. A blocker keeps all of it off.
    void AffectLiquid(std::optional<Color> targetColor, std::optional<Color> targetColor2, float affectDelta);
    /// Tints the hand towards a colour, as warm air does.
    void AffectFade(Color fadeColor, float duration);
    void StopFadeAffect(float duration);

    float Wetness() const { return _liquidAffectProgress; }
    /// What the hand's material shows.
    float ShownWetness() const { return _writtenProgress; }
    const Asset<Material>& AffectMaterial() const { return _affectMaterial; }
    std::vector<IHandAffectableLiquidBlocker*>& LiquidBlockers() { return _liquidBlockers; }
    const DynamicFx& Drops() const { return _droplesFx; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateStep(float deltaTime);
    void WriteWetness(float wetness);

    Ref<Renderer> _affectRenderer;
    DynamicFx _droplesFx;
    float _hideLiquidSpeed = 1;  ///< Drying a second, by itself.

    Ref<PersistentUpdateService> _updates;
    UpdateHandle _updateHandle{this};
    Asset<Material> _affectMaterial;
    float _liquidAffectProgress = 0;
    float _targetLiquidAffectProgress = 0;
    float _writtenProgress = 0;
    Tween _fadeTweener;
    float _fadeAffectProgress = 0;
    Color _currentColor{0, 0, 0, 0};
    Color _currentColor2{0, 0, 0, 0};
    std::vector<IHandAffectableLiquidBlocker*> _liquidBlockers;
};

}  // namespace fernwick
