#pragma once

#include "game/core/Game.h"

namespace fernwick {

class ItemFinderService;

/// Rings the crosshair while it is on something that is out of reach, so that "too far" reads apart from "nothing
/// here"; the use button shows what it is.
class CrosshairView final : public Component {
public:
    static void Describe(Schema<CrosshairView>& schema);

private:
    void Inject(Container& services) override;
    void Start() override;
    void UpdateLook();

    Ref<SceneObject> _tooFar;  ///< Shown over the dot.

    Ref<ItemFinderService> _itemFinderService;
};

}  // namespace fernwick
