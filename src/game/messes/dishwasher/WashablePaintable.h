#pragma once

#include "game/core/Game.h"
#include "game/messes/dishwasher/IWashableObject.h"

namespace fernwick {

class PaintableContainer;
class SimpleWorldspacePaintable;

/// Anything whose dirt is painted on its own surfaces: the dishwasher's water runs their wash step up, and once it is
/// through, the surfaces show clean and every detector of the object reports it painted.
class WashablePaintable final : public Component, public IWashableObject {
public:
    static void Describe(Schema<WashablePaintable>& schema);

    bool IsWashed() const override { return _isWashed; }
    void UpdateWashProgress(float progress) override;
    float WashProgress() const { return _washProgress; }

private:
    void Awake() override;
    void SetWashStep(float step) const;

    float _startWashOffset = -0.1f;

    float _washProgress = 0;
    std::vector<Ref<SimpleWorldspacePaintable>> _paintables;
    Ref<PaintableContainer> _container;
    bool _isWashed = false;
};

}  // namespace fernwick
