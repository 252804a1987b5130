#pragma once

#include <map>

#include "engine/render/material/Material.h"
#include "game/core/Game.h"

namespace fernwick {

class BasePaintable;
class Painter;

struct PaintId {
    int PaintableId = 0;
    int PainterId = 0;

    auto operator<=>(const PaintId&) const = default;
};

/// One painter at work on one paintable.
struct PaintingInstance {
    PaintId id;
    Ref<Painter> painter;
    Ref<BasePaintable> paintable;
    Asset<Material> paintMaterial;  ///< The paintable's geometry is drawn with it.
};

/// Sorted by paintable and then by painter, which is the order of drawing.
using PaintingInstances = std::map<PaintId, PaintingInstance>;

}  // namespace fernwick
