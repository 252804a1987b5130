#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

/// While it is enabled, whatever lies wholly inside it is not drawn: for a room that nobody can see into, with all
/// that has been carried or has wandered there. It stays where it was when it was enabled.
class BlackoutVolume final : public Component {
public:
    static void Describe(Schema<BlackoutVolume>& schema);

    bool Holds(const Bounds& bounds) const {
        return MaxComponent(Abs(bounds.center - _worldBounds.center) + bounds.extents - _worldBounds.extents) <= 0;
    }

    /// Rises whenever any volume is switched on or off, so that what was worked out with the volumes as they stood can
    /// be kept while they do.
    static uint64_t ChangeCount() { return Changes; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Bounds _bounds;  ///< In its object's space.

    Bounds _worldBounds;

    static inline uint64_t Changes = 0;
};

}  // namespace engine
