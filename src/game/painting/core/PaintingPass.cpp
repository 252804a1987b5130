/*
 * Walks the painting instances and records a draw for each whose surface exists, takes paint and
 * is reached by the brush.
 */
#include "game/painting/core/PaintingPass.h"

#include "engine/render/pipeline/CommandBuffer.h"
#include "game/painting/core/BasePaintable.h"
#include "game/painting/core/Painter.h"

namespace fernwick {

void PaintingPass::RecordPainter(CommandBuffer& commands, const Painter* painter) const {
    const BasePaintable* bound = nullptr;
    for (const auto& [id, instance] : _instances) {
        BasePaintable* paintable = instance.paintable;
        if (!paintable || !paintable->TakesPaint() || (painter && id.PainterId != painter->Id())) continue;
        if (!paintable->Reaches(instance)) continue;
        // The map is sorted by paintable, so each target is set once: ids (3,7), (3,9), (5,7) set
        // two targets for three draws. A layer of -1 becomes 0.
        if (std::exchange(bound, paintable) != paintable)
            commands.SetRenderTarget(paintable->PaintTexture().get(), Max(paintable->RenderTextureArrayIndex(), 0));
        paintable->Draw(instance, commands);
    }
}

}  // namespace fernwick
