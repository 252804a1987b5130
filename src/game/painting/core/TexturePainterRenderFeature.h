#pragma once

#include "engine/render/pipeline/CommandBuffer.h"
#include "engine/scene/System.h"
#include "game/painting/core/PaintingPass.h"

namespace fernwick {

/// Knows who is painting what, and runs the `PaintingPass` for as long as anyone is.
class TexturePainterRenderFeature final : public System {
public:
    static TexturePainterRenderFeature& Instance() { return GetSystem<TexturePainterRenderFeature>(); }
    static void ClearAll();

    TexturePainterRenderFeature();

    bool IsPainting(const Painter& painter, const BasePaintable& paintable) const;
    /// False if that painter is on that paintable already.
    bool AddPaintingInstance(PaintingInstance instance);
    void RemovePaintingInstance(PaintId id);
    /// Ends all that the painter or paintable with this id takes part in, with the usual notices.
    void EndPaintingOf(int id);

    /// Paints with the painter's present values now, for when they are about to change before the pass has run.
    void Flush(const Painter& painter);
    /// True the first time it is asked of a brush's program: for warming each up once.
    bool FirstWarmUpOf(const Material& brush);
    /// Rises each time the pass has painted for everyone: what was given before has been painted.
    int64_t PaintingRuns() const { return _paintingPass.Runs(); }

private:
    PaintingInstances _paintingInstances;
    /// Entries of ended painting, kept for the next to begin, so that a stroke takes no new memory.
    std::vector<PaintingInstances::node_type> _spareEntries;
    PaintingPass _paintingPass{_paintingInstances};
    CommandBuffer _flushCommands;
    std::vector<std::pair<const Shader*, KeywordMask>> _warmedBrushes;
};

}  // namespace fernwick
