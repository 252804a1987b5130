#pragma once

#include "engine/render/renderers/Renderer.h"
#include "engine/scene/tweens/Tween.h"
#include "game/spatial/effects/DynamicFx.h"

namespace fernwick {

class AutoRotator;

/// The restroom's extractor fan: while it runs a draught shows at its grille and its rotor spins fast.
class ToiletVent final : public Component {
public:
    static void Describe(Schema<ToiletVent>& schema);

    bool IsActive() const { return _isActive; }
    void Activate();
    void Stop();

private:
    void Start() override;
    void OnDestroy() override { _windTween.Kill(); }
    void UpdateWind(float value);

    Ref<Renderer> _windRenderer;
    std::vector<DynamicFx> _fxes;
    Ref<AutoRotator> _ventRotator;

    bool _isActive = false;
    Asset<Material> _windMaterial;
    Tween _windTween;
};

}  // namespace fernwick
