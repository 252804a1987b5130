#pragma once

#include "engine/render/material/PropertyId.h"
#include "game/core/Game.h"

namespace engine {
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace fernwick {

/// A star of the VIP game: it fills while it is aimed at, and bursts when full.
class VipMinigameTarget final : public Component {
public:
    static void Describe(Schema<VipMinigameTarget>& schema);

    void Activate(Vec3 position);
    void Deactivate();
    /// True once it is full.
    bool AddFill(float amount);
    void Decay(float amount);
    void PlayBurst();
    void UpdateVisual();

    bool IsActive() const { return _isActive; }
    float Fill() const { return _fill; }

private:
    void Awake() override;

    Ref<Renderer> fillRenderer;  ///< Its material draws the fill from "_FillAmount".
    Ref<ParticleSystem> burstFx;

    PropertyId _fillAmountId{"_FillAmount"};
    Ref<SceneObject> _burstParent;
    bool _isActive = false;
    float _fill = 0;
};

}  // namespace fernwick
