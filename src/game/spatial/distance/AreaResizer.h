#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Brings an area to its lasting size a few seconds after the start.
class AreaResizer final : public Component {
public:
    static void Describe(Schema<AreaResizer>& schema);

private:
    void Awake() override;

    Vec3 _finishScale = Vector::One;
};

}  // namespace fernwick
