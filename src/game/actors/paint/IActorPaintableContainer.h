#pragma once

#include "game/core/Game.h"

namespace fernwick {

class ActorPaintable;

/// What paint on a body is for. A brush draws only on paintables of its own category.
enum class ActorPaintableCategory { Default, Hair, Bruises, Shit };

/// A paintable part of a body that can say how near its paint has come to its target.
class IActorTrackablePaintable {
public:
    virtual ~IActorTrackablePaintable() = default;

    /// In 0..1, or -1 when it measures nothing.
    virtual float Progress() const = 0;
    virtual ActorPaintableCategory Category() const = 0;
};

/// The paintable parts of one body, as an actor's brush sees them.
class IActorPaintableContainer {
public:
    virtual ~IActorPaintableContainer() = default;

    virtual std::span<const Ref<ActorPaintable>> Paintables() const = 0;
    /// The sum over the category's paintables at the last measurement, or 0.
    virtual float GetPaintableProgress(ActorPaintableCategory category) const = 0;
};

}  // namespace fernwick
