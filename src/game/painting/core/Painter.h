#pragma once

#include "game/painting/core/BasePaintable.h"

namespace fernwick {

/// A brush. From `BeginPainting` to `EndCurrentPainting` its material is drawn over the paintable in every frame.
/// Being disabled ends its painting; a subclass that overrides `Awake` or `OnDisable` must pass the call on.
class Painter : public Component {
public:
    int Id() const { return _id; }

    bool IsPainting(const BasePaintable& paintable) const;
    /// Does nothing if it is painting that already.
    void BeginPainting(BasePaintable& paintableTarget, Asset<Material> paintMaterial);
    /// Tells the paintable and the listeners even if it was not painting.
    void EndCurrentPainting(BasePaintable& paintableTarget);

    Event<> OnBeginPainting;
    Event<> OnEndPainting;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    int _id = 0;
};

}  // namespace fernwick
