#pragma once

#include "game/player/items/IItem.h"

namespace fernwick {

/// Passes the player's look on to whoever listens.
class EventHoverable final : public Component, public IHoverable {
public:
    static void Describe(Schema<EventHoverable>& schema);

    Event<> OnHoverStarted;
    Event<> OnHoverEnded;

    void OnHoverEnter() override { OnHoverStarted(); }
    void OnHoverExit() override { OnHoverEnded(); }
};

}  // namespace fernwick
