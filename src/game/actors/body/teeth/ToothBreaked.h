#pragma once

#include "engine/render/renderers/MeshRenderer.h"
#include "game/core/Game.h"

namespace fernwick {

/// A tooth knocked out of a guest, lying wherever it fell. It looks like the tooth that it was.
class ToothBreaked final : public Component {
public:
    static void Describe(Schema<ToothBreaked>& schema);

    void Initialize(Asset<Mesh> mesh, Asset<Material> material);

private:
    Ref<MeshRenderer> _meshRenderer;
};

}  // namespace fernwick
