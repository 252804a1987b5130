#pragma once

#include "game/core/Game.h"
#include "game/messes/dishwasher/IWashableObject.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace fernwick {

/// Anything whose material shows its own dirt by a wash step: the dishwasher's water runs the step up to clean.
class WashableMaterialObject final : public Component, public IWashableObject {
public:
    static void Describe(Schema<WashableMaterialObject>& schema);

    bool IsWashed() const override { return _isWashed; }
    void UpdateWashProgress(float progress) override;
    float WashProgress() const { return _washProgress; }

private:
    void Awake() override { _washProgress = _startWashOffset; }

    float _startWashOffset = -0.1f;
    Ref<Renderer> _renderer;

    float _washProgress = 0;
    bool _isWashed = false;
    Asset<Material> _material;  ///< The renderer's own, taken at the first wash.
};

}  // namespace fernwick
