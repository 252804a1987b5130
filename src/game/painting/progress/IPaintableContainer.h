#pragma once

#include "game/painting/core/BasePaintable.h"
#include "game/painting/surfaces/ITrackablePaintable.h"

namespace fernwick {

/// Something that a cleaning agent can mark.
class IDirtyAgentCleanable {
public:
    virtual ~IDirtyAgentCleanable() = default;

    /// Brushes use their dirty colour on it while this holds.
    virtual bool IsDirty() const = 0;
    virtual void SetDirty(bool dirty) = 0;
};

/// The surfaces of one object, as the world-space brush sees them.
class IPaintableContainer : public IDirtyAgentCleanable {
public:
    virtual std::span<const Ref<BasePaintable>> Paintables() const = 0;
    virtual bool IsPainted() const = 0;
    virtual float GetPaintableProgress(PaintableCategory category) const = 0;
};

}  // namespace fernwick
