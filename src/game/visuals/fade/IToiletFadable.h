#pragma once

#include "engine/render/renderers/Renderer.h"
#include "game/core/Game.h"

namespace fernwick {

class DistanceCheckArea;

/// An area that a thing was in, and whether it still is; one that it has left is forgotten a moment later.
struct VisitArea {
    Ref<DistanceCheckArea> area;
    float exitDelay = 0;  ///< Seconds left before a left area is forgotten.
    bool isInArea = false;
};

/// Something that the restroom's haze may take on while it is carried in.
class IToiletFadable {
public:
    virtual ~IToiletFadable() = default;

    virtual std::span<const Ref<Renderer>> Renderers() const = 0;
    /// The areas that it is in, or left a moment ago.
    virtual std::span<const VisitArea> VisitedAreas() const = 0;
};

}  // namespace fernwick
