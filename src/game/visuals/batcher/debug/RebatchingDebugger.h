#pragma once

#include "engine/render/material/Material.h"
#include "game/core/Game.h"

namespace fernwick {

/// Turns a material red for a frame after every rebuild of a merged mesh, and white otherwise.
class RebatchingDebugger final : public Component {
public:
    static void Describe(Schema<RebatchingDebugger>& schema);

private:
    void LateUpdate() override;

    Asset<Material> _targetMaterial;
};

}  // namespace fernwick
