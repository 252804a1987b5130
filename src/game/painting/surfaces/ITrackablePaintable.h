#pragma once

namespace fernwick {

/// A brush paints only surfaces of its own category.
enum class PaintableCategory { Dirt, Graffity };

class ITrackablePaintable {
public:
    virtual ~ITrackablePaintable() = default;

    /// The painted share of its mask, or -1 while nothing measures it.
    virtual float Progress() const = 0;
    virtual PaintableCategory Category() const = 0;
};

}  // namespace fernwick
